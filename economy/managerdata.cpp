/*
 * Keeps the player's profile as single values in the key-value store. OnCreate first seeds the
 * missing keys; the named getters and savers are then thin calls into Read, ReadString, Add and
 * Write. Outside a batch, a write goes straight to the store. Inside Together it is queued in
 * pending_, reads look through that queue before the store, and the whole queue goes out in one
 * SetAll. A new saver has to go through Write or Add to take part in batches.
 */
#include "economy/managerdata.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <variant>

#include "platform/services.h"
#include "platform/store.h"

namespace lr {

void managerdata::OnCreate() {
  loaddata();
  manager = this;
  loadatalvitem();
  loaditemvan();
  Datacharacter();
  store().Flush();
}

void managerdata::loaddata() {
  for (const char* key : {"key", "coin", "coinmuving", "van"}) Default(key, 0);
  Default("setting", 1);
  Default("fly", 0);
}

void managerdata::loadatalvitem() {
  for (const char* key : {"itemfly", "giay", "magnet", "x2"}) Default(key, 0);
}

void managerdata::loaditemvan() {
  Default("vanchinh", 1);
  Default("vantron", 0);
  Default("vancamap", 0);
  // The selected name is also the key of the one board flag seeded as 1, so a new profile starts
  // with a board it owns. Change the two together; Datacharacter pairs nvgirl in the same way.
  Default("selectedvan", std::string_view("vanchinh"));
}

void managerdata::Datacharacter() {
  Default("nvchinh", 0);
  Default("nvgirl", 1);
  Default("nvgau", 0);
  Default("nowcharacter", std::string_view("nvgirl"));
}

int managerdata::Getcoin() const { return Read("coin"); }
void managerdata::savecoin(int coin) { Add("coin", coin); }
int managerdata::getkey() const { return Read("key"); }
void managerdata::savekey(int value) { Add("key", value); }
int managerdata::getvan() const { return Read("van"); }
void managerdata::savevan(int value) { Add("van", value); }
int managerdata::GetFly() const { return Read("fly"); }
void managerdata::SaveFly(int value) { Add("fly", value); }
int managerdata::getmuving() const { return Read("coinmuving"); }
void managerdata::savemuving(int maxmuving) {
  // Strictly greater, so an equal score costs no write: with 120 stored, 90 and 120 change nothing
  // and 150 replaces it.
  if (maxmuving > getmuving()) Write("coinmuving", maxmuving);
}
int managerdata::getassistbest() const { return Read("assistbest"); }
void managerdata::saveassistbest(int score) {
  if (score > getassistbest()) Write("assistbest", score);
}
int managerdata::getsetting() const { return Read("setting"); }
void managerdata::savesetting(int value) { Write("setting", value); }

int managerdata::GetDataItemFly() const { return Read("itemfly"); }
int managerdata::GetDataItemGiay() const { return Read("giay"); }
int managerdata::GetDataItemMagnet() const { return Read("magnet"); }
int managerdata::GetDataItemX2() const { return Read("x2"); }
void managerdata::SaveDataItemFly(int value) { Add("itemfly", value); }
void managerdata::SaveDataItemGiay(int value) { Add("giay", value); }
void managerdata::SaveDataItemMagnet(int value) { Add("magnet", value); }
void managerdata::SaveDataItemX2(int value) { Add("x2", value); }

// Level 0 costs 500 and level 5 costs 100000; level 6 and negative levels fall outside the table
// and give 0. Such a 0 means there is no price, not that the upgrade is free.
int managerdata::Getprice(int valuelv) {
  static constexpr int kPrices[] = {500, 1500, 3000, 10000, 30000, 100000};
  if (valuelv < 0 || valuelv >= static_cast<int>(std::size(kPrices))) return 0;
  return kPrices[valuelv];
}

std::string managerdata::Getnowcharacter() const { return ReadString("nowcharacter"); }
void managerdata::Setnowcharacter(std::string_view value) { Write("nowcharacter", value); }
int managerdata::GetCharacternvchinh() const { return Read("nvchinh"); }
int managerdata::GetCharacternvgirl() const { return Read("nvgirl"); }
int managerdata::GetCharacternvGau() const { return Read("nvgau"); }
void managerdata::SetCharacternvchinh(int value) { Write("nvchinh", value); }
void managerdata::SetCharacternvgirl(int value) { Write("nvgirl", value); }
void managerdata::SetCharacternvGau(int value) { Write("nvgau", value); }
std::string managerdata::Getvanuser() const { return ReadString("selectedvan"); }
void managerdata::Savevanuser(std::string_view value) { Write("selectedvan", value); }
int managerdata::Getvanchinh() const { return Read("vanchinh"); }
int managerdata::Getvantron() const { return Read("vantron"); }
int managerdata::Getvancamap() const { return Read("vancamap"); }
void managerdata::Savevanchinh(int value) { Write("vanchinh", value); }
void managerdata::Savevantron(int value) { Write("vantron", value); }
void managerdata::Savevancamap(int value) { Write("vancamap", value); }

KeyValueStore& managerdata::store() const { return *services().store; }
int managerdata::Read(std::string_view key) const {
  if (const StoreWrite* w = Pending(key)) {
    // A queued value hides the stored one even when its type differs: get_if gives null for a
    // queued string, and the answer is then 0.
    const int* value = std::get_if<int>(&w->value);
    return value ? *value : 0;
  }
  return store().GetInt(key);
}

std::string managerdata::ReadString(std::string_view key) const {
  if (const StoreWrite* w = Pending(key)) {
    const std::string* value = std::get_if<std::string>(&w->value);
    return value ? *value : std::string();
  }
  return store().GetString(key);
}

// Searches from the newest write back, since a batch can hold several for one key. With 500 coins,
// savecoin(-300) then savecoin(-100) queue 200 and then 100, because the second Add reads the
// queued 200. The pointer goes stale when pending_ changes, so callers copy the value out at once.
const StoreWrite* managerdata::Pending(std::string_view key) const {
  for (auto it = pending_.rbegin(); it != pending_.rend(); ++it)
    if (it->key == key) return &*it;
  return nullptr;
}

bool managerdata::Together(const std::function<void()>& writes) {
  if (batching_) {  // already inside one: the outer transaction carries these writes too
    writes();
    return true;
  }
  batching_ = true;
  pending_.clear();
  writes();
  // The flag drops and the queue is emptied before SetAll, so if the store refuses the batch,
  // later reads go back to the store's own values.
  batching_ = false;
  std::vector<StoreWrite> batch = std::move(pending_);
  pending_.clear();
  return store().SetAll(batch);
}

// A count changes by a signed delta. At the ends of the 32-bit range it stops there rather
// than wrapping a huge balance round to a negative one.
void managerdata::Add(std::string_view key, int amount) {
  // Summed in 64 bits because int overflow is undefined: 2147483000 + 1000 makes 2147484000, which
  // clamps to 2147483647. The lower limit is INT_MIN, not 0, so a caller that spends has to check
  // the balance first.
  const long long sum = static_cast<long long>(Read(key)) + amount;
  Write(key, static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
}

// The key-value store is on disk when a write returns; Flush also retries any write the disk
// refused earlier, so nothing the player earned waits in memory longer than it must.
void managerdata::Write(std::string_view key, int value) {
  if (batching_) {
    pending_.push_back({std::string(key), value});
    return;
  }
  if (!store().SetInt(key, value)) store().Flush();
}
void managerdata::Write(std::string_view key, std::string_view value) {
  if (batching_) {
    pending_.push_back({std::string(key), std::string(value)});
    return;
  }
  if (!store().SetString(key, value)) store().Flush();
}

void managerdata::Default(std::string_view key, int value) {
  // Only a missing key is written, so values from earlier launches survive.
  if (!store().HasKey(key)) Write(key, value);
}
void managerdata::Default(std::string_view key, std::string_view value) {
  if (!store().HasKey(key)) Write(key, value);
}

}  // namespace lr
