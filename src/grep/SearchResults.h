// The results windows of folder searches: their document template, which the application
// does not know (New, Open and the recent files never make a results window, and the
// application's Save All and close prompts never see one), and opening a window on a search.
#pragma once

class CMultiDocTemplate;
class CResultsDoc;
struct CFileSearchQuery;

// The session's template: CResultsDoc, CResultsFrame, CResultsView on resource set 138.
CMultiDocTemplate& ResultsTemplate();
// A new results window, active, with its search started; null when it could not be made.
CResultsDoc* OpenSearchResults(const CFileSearchQuery& query);
