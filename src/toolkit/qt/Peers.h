// The peer kinds, one factory each. QtToolkit::CreatePeer picks one by PeerKind.
#pragma once

#include <memory>

#include "toolkit/qt/Peer.h"

namespace zen::qt {

std::unique_ptr<PeerBase> createMainFramePeer(QtToolkit& toolkit, const zen::toolkit::PeerInit& init);
std::unique_ptr<PeerBase> createMdiClientPeer(QtToolkit& toolkit, const zen::toolkit::PeerInit& init);
std::unique_ptr<PeerBase> createMdiChildPeer(QtToolkit& toolkit, const zen::toolkit::PeerInit& init);
std::unique_ptr<PeerBase> createToolBarPeer(QtToolkit& toolkit, const zen::toolkit::PeerInit& init);
std::unique_ptr<PeerBase> createStatusBarPeer(QtToolkit& toolkit, const zen::toolkit::PeerInit& init);
std::unique_ptr<PeerBase> createEditViewPeer(QtToolkit& toolkit, const zen::toolkit::PeerInit& init);
std::unique_ptr<PeerBase> createPreviewPeer(QtToolkit& toolkit, const zen::toolkit::PeerInit& init);
std::unique_ptr<PeerBase> createDialogPeer(QtToolkit& toolkit, const zen::toolkit::PeerInit& init);
// Statics, icons, frames, single-line edits, push buttons, check boxes and plain containers.
std::unique_ptr<PeerBase> createControlPeer(QtToolkit& toolkit, const zen::toolkit::PeerInit& init);

}  // namespace zen::qt
