// ==== Watching kept runs =========================================================================

#include "platform/log.h"
#include "platform/replays.h"
#include "platform/services.h"
#include "screens/UImanager.h"

namespace lr {

// Plays back a kept run on request: both public calls pass through one check, so a missing viewer
// or an absent run ends in a log line, and Watch is called only after Has agrees.
static void WatchKept(const Component& from, KeptRun run) {
  RunViewer* viewer = from.services().runs;
  if (!viewer || !viewer->Has(run)) {
    Log(run == KeptRun::Last ? "replays: no last run is kept" : "replays: no best run is kept yet");
    return;
  }
  viewer->Watch(run);
}

void UImanager::Watchlastrun() { WatchKept(*this, KeptRun::Last); }
void UImanager::Watchbestrun() { WatchKept(*this, KeptRun::Best); }

void UImanager::ShowBestRunButton() {
  const RunViewer* viewer = services().runs;
  // With no viewer the button is hidden too, not left as it was.
  Show(bestrun, viewer && viewer->Has(KeptRun::Best));
}

}  // namespace lr
