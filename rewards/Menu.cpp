/*
 * Opens the reward scenes and works out whether the menu's badge is shown. RewardBadge asks
 * RewardDue each time it is enabled; RewardDue builds short-lived timer objects from their saved
 * records and stops at the first reward that is due.
 */
#include "rewards/Menu.h"

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/services.h"
#include "platform/store.h"
#include "platform/world.h"
#include "rewards/ActiveTimeReward.h"
#include "rewards/DailyReward.h"
#include "rewards/RewardManager.h"
#include "rewards/TimeReward.h"

namespace lr {

void Menu::LoadDaily() { world().LoadScene(kDailyScene); }
void Menu::LoadActive() { world().LoadScene(kActiveScene); }
void Menu::LoadTime() { world().LoadScene(kTimeScene); }

bool RewardDue(const Services& services) {
  // A timer without a record has not started: making one here would start it early.
  const auto started = [&services](const char* name) {
    return services.data && services.data->Exists(std::string(name) + ".dat");
  };
  if (started("daily") && DailyReward(services, "daily", RewardManager::kDays).Due()) return true;
  if (started("time") && TimeReward(services, "time", 0, 0, 10).Due()) return true;
  // Zero seconds and 15 minutes make an interval of 900 seconds.
  if (started("active") && ActiveTimeReward(services, "active", 0, 15).Due()) return true;
  if (services.clock && services.store) {
    const int today = services.clock->DayOfMonth(services.clock->Now());
    if (today != services.store->GetInt("PreviousDay")) return true;
  }
  return false;
}

void RewardBadge::OnEnable() { Refresh(); }

void RewardBadge::Refresh() {
  // Sets the badge either way, so one left on from an earlier showing goes off once nothing is
  // due.
  if (badge) badge->SetActive(RewardDue(services()));
}

}  // namespace lr
