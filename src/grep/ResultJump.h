// The jump from a result line of a folder search to its place: the file opened by the name
// the file system gave the search (or its open window activated), and the match selected in
// its text, found by line and column as the search counted them.
#pragma once

#include "grep/ResultsDoc.h"

// FALSE when the file could not be opened (the framework has said why).
BOOL OpenResultPlace(const CResultsDoc::CPlace& place);
