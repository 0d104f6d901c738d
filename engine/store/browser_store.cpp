/*
 * Copies the page's files to the browser's storage after writes, one copy at a time. Wrote and
 * Flush mark the store dirty and start a copy unless one is running. The page answers later
 * through lr_browser_store_copied, which finds the store by number and calls CopyEnded; that
 * starts the next copy if writes came in meanwhile.
 */
#include "engine/store/browser_store.h"

#include <emscripten.h>

#include <map>

#include "platform/log.h"

namespace lr {

namespace {

// The page is given a number, not a pointer, so an answer that comes after the store's destruction
// finds no entry and is dropped.
std::map<int, BrowserStore*>& Stores() {
  static std::map<int, BrowserStore*> stores;
  return stores;
}
int nextStore = 1;

}  // namespace

// clang-format off
EM_JS(void, lr_browser_store_copy, (int store), {
  FS.syncfs(false, function(err) {
    if (err) console.warn("lanerush: the profile did not reach the browser storage: " + err);
    _lr_browser_store_copied(store, err ? 0 : 1);
  });
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void lr_browser_store_copied(int store, int ok) {
  const auto it = Stores().find(store);
  if (it != Stores().end()) it->second->CopyEnded(ok != 0);
}

BrowserStore::BrowserStore(SqliteStore& store) : store_(store), self_(nextStore++) { Stores()[self_] = this; }

BrowserStore::~BrowserStore() { Stores().erase(self_); }

bool BrowserStore::Wrote(bool stored) {
  if (!store_.ReadOnly()) {
    dirty_ = true;
    if (!copying_) StartCopy();
  }
  return stored;
}

bool BrowserStore::Flush() {
  const bool stored = store_.Flush();
  if (failed_ || dirty_) {
    dirty_ = true;
    if (!copying_) StartCopy();
  }
  // A copy just started has not ended yet, so this call returns false; a later Flush can return
  // true.
  return stored && saved();
}

void BrowserStore::StartCopy() {
  // Cleared before the copy begins, so a write made while it runs sets it again and is not lost.
  dirty_ = false;
  copying_ = true;
  lr_browser_store_copy(self_);
}

void BrowserStore::CopyEnded(bool ok) {
  copying_ = false;
  if (!ok && !failed_) LogWarning("the profile could not be copied to the browser's storage; the next write tries again");
  failed_ = !ok;
  // No new copy starts from here after a failure, which would otherwise repeat without end while
  // storage refuses.
  if (!ok) dirty_ = true;
  if (dirty_ && ok) StartCopy();  // writes made while this copy ran
}

}  // namespace lr
