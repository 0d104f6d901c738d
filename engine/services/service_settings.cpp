// The services' settings file: JSON, read once at start.
//
//   { "probe": "https://…/", "videoCoins": 100,
//     "promotions": [ { "title": "…", "link": "https://…", "picture": "…", "coins": "200", "tag": "app" } ],
//     "social": { "appId": "…", "clientToken": { "secret": "…" }, "cookie": true, "logging": true,
//                 "status": true, "xfbml": false, "frictionlessRequests": true } }
//
// Every member is optional; a member of the wrong type makes the whole file bad, so a typo
// is noticed instead of half the settings being read.

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/services/json_read.h"
#include "platform/log.h"
#include "platform/service_settings.h"

namespace lr {

namespace {

using Kind = JsonValue::Kind;

// Reads typed members of one JSON object into plain variables. It borrows the object and the error
// string, so it must not outlive them, and error must not be null here. The text in where is put
// before a member's name in messages, as in "social.cookie has the wrong type".
struct Fields {
  const JsonValue& object;
  std::string where;
  std::string* error;

  bool Check(const JsonValue* value, Kind kind, std::string_view name) const {
    // An absent member passes the check, because every member is optional; this is why callers
    // test the pointer as well before using it. Of several problems only the first is kept.
    if (!value || value->kind == kind) return true;
    if (error->empty()) *error = where + std::string(name) + " has the wrong type";
    return false;
  }
  void Text(std::string_view name, std::string& out) const {
    const JsonValue* v = object.Member(name);
    // An absent or wrongly typed member leaves out as it was, so the default of the settings
    // struct stands.
    if (Check(v, Kind::String, name) && v) out = v->text;
  }
  void Flag(std::string_view name, bool& out) const {
    const JsonValue* v = object.Member(name);
    if (Check(v, Kind::Bool, name) && v) out = v->boolean;
  }
};

// A coin value as it was written: a number keeps its digits, so 2.5 stays 2.5 and pays nothing.
std::string CoinText(const JsonValue& v) {
  if (v.kind == Kind::String) return v.text;
  // Whole numbers are written without a point or exponent: 200 and 200.0 both give "200". The
  // bound of 1e15 keeps the cast well within long long; larger values take the %g form below.
  if (std::floor(v.number) == v.number && std::fabs(v.number) < 1e15) return std::to_string(static_cast<long long>(v.number));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", v.number);
  return buffer;
}

void ReadSocial(const JsonValue& social, SocialSettings& out, std::string* error) {
  const Fields f{social, "social.", error};
  f.Text("appId", out.appId);
  // Member gives null for anything that is not an object, so a token written as a bare string ends
  // in the error below too. The message shows the expected form and never the token.
  if (const JsonValue* token = social.Member("clientToken")) {
    // The token must be written as a secret, so whoever edits the file sees it is one.
    const JsonValue* secret = token->Member("secret");
    if (secret && secret->kind == Kind::String)
      out.clientToken = Secret(secret->text);
    else if (error->empty())
      *error = "social.clientToken must be written as {\"secret\": \"...\"}";
  }
  f.Flag("cookie", out.cookie);
  f.Flag("logging", out.logging);
  f.Flag("status", out.status);
  f.Flag("xfbml", out.xfbml);
  f.Flag("frictionlessRequests", out.frictionlessRequests);
}

void ReadPromotions(const JsonValue& list, std::vector<PromotionEntry>& out, std::string* error) {
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    const JsonValue& item = list.items[i];
    const std::string where = "promotions[" + std::to_string(i) + "].";
    // Stops at the first entry that is not an object; the index in where tells the editor of the
    // file which one it was.
    if (item.kind != Kind::Object) {
      if (error->empty()) *error = where + " is not an object";
      return;
    }
    const Fields f{item, where, error};
    PromotionEntry entry;
    f.Text("title", entry.title);
    f.Text("link", entry.link);
    f.Text("picture", entry.picture);
    f.Text("tag", entry.tag);
    if (const JsonValue* coins = item.Member("coins")) {
      // Coins may be written as "200" or 200; both end as text. Without the member, entry.coins
      // keeps its default.
      if (coins->kind == Kind::String || coins->kind == Kind::Number)
        entry.coins = CoinText(*coins);
      else if (error->empty())
        *error = where + "coins has the wrong type";
    }
    // An entry with a bad member is still added. That does no harm, because a recorded problem
    // makes ParseServiceSettings drop the whole result.
    out.push_back(std::move(entry));
  }
}

}  // namespace

// Fills a local settings value and returns it only if no problem was recorded; otherwise the
// caller gets plain defaults, not a half-read file. As defaults are also what "{}" gives, only
// *error tells the two apart.
ServiceSettings ParseServiceSettings(std::string_view json, std::string* error) {
  // The helpers write to this string without a null check, so the caller's error may be null.
  std::string problem;
  ServiceSettings settings;
  const std::optional<JsonValue> root = ParseJson(json, &problem);
  if (root && root->kind != Kind::Object) problem = "the file is not a JSON object";
  if (root && problem.empty()) {
    const Fields f{*root, "", &problem};
    f.Text("probe", settings.probeAddress);
    if (const JsonValue* video = root->Member("videoCoins"); f.Check(video, Kind::Number, "videoCoins") && video) {
      // The range is tested before the cast, so the value always fits an int: 100 is taken, while
      // 2.5, -1 and 1e7 are refused.
      if (video->number >= 0 && video->number <= 1e6 && std::floor(video->number) == video->number)
        settings.videoCoins = static_cast<int>(video->number);
      else
        problem = "videoCoins is not a whole number of coins";
    }
    if (const JsonValue* list = root->Member("promotions"); f.Check(list, Kind::Array, "promotions") && list)
      ReadPromotions(*list, settings.promotions, &problem);
    if (const JsonValue* social = root->Member("social"); f.Check(social, Kind::Object, "social") && social)
      ReadSocial(*social, settings.social, &problem);
  }
  if (problem.empty()) return settings;
  if (error) *error = problem;
  return {};
}

// Never fails towards the caller: a file that cannot be opened or parsed costs one warning and
// gives the defaults. An empty file does open and is then reported as bad, with "unexpected end at
// byte 0".
ServiceSettings ReadServiceSettings(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  if (!in) {
    LogWarning("service settings: cannot read " + file.string() + "; no promotions, no connection check");
    return {};
  }
  std::string error;
  ServiceSettings settings = ParseServiceSettings(text.str(), &error);
  if (!error.empty())
    LogWarning("service settings: " + file.string() + " is bad (" + error + "); no promotions, no connection check");
  return settings;
}

// On Linux /proc/self/exe links to the running program, so the file is looked for beside the
// executable, whatever folder the game was started from. If the link cannot be read, the current
// folder is used instead.
std::filesystem::path ShippedServiceSettingsPath() {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (ec ? std::filesystem::current_path(ec) : program.parent_path()) / "services.json";
}

}  // namespace lr
