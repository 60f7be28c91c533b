/*
 * Makes results windows from one template a session, built at first use. The window and its
 * document come first and the search is started on them after.
 */
#include "grep/SearchResults.h"

#include <memory>

#include "framework/docview/DocTemplate.h"
#include "framework/window/Session.h"
#include "grep/ResultsDoc.h"
#include "grep/ResultsFrame.h"
#include "grep/ResultsView.h"
#include "res/Resource.h"

namespace {

// A type of its own, since SessionPart is asked for by type.
struct CResultsTemplate {
  std::unique_ptr<CMultiDocTemplate> pTemplate;
};

}  // namespace

CMultiDocTemplate& ResultsTemplate() {
  CResultsTemplate& part = zen::window::SessionPart<CResultsTemplate>();
  if (!part.pTemplate) {
    part.pTemplate = std::make_unique<CMultiDocTemplate>(IDR_RESULTSTYPE, RUNTIME_CLASS(CResultsDoc),
                                                         RUNTIME_CLASS(CResultsFrame), RUNTIME_CLASS(CResultsView));
  }
  return *part.pTemplate;
}

CResultsDoc* OpenSearchResults(const CFileSearchQuery& query) {
  // A null path asks for a new, empty document; if that fails, no search starts.
  auto* document = dynamic_cast<CResultsDoc*>(ResultsTemplate().OpenDocumentFile(nullptr));
  if (document) document->StartSearch(query);
  return document;
}
