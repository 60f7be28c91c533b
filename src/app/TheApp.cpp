// The one application object of the program, and its entry point.
#include "app/ZendrileApp.h"

CZendrileApp theApp;

int ZendrileMain(int argc, char** argv) { return AfxWinMain(argc, argv); }
