#pragma once
// The player's profile: coins, keys, consumables, upgrade levels, owned and chosen
// characters and boards, the best score and the sound switch. The only component that
// touches these keys of the key-value store; every write is kept when it returns (platform/store.h says how).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object.h"
#include "platform/store.h"

namespace lr {


class managerdata : public Component {
 public:
  inline static Ref<managerdata> manager;  // the store of the loaded game scene

  void OnCreate() override;

  // ---- Currency, consumables and score (save* add a signed amount) ----
  int Getcoin() const;
  void savecoin(int coin);
  int getkey() const;
  void savekey(int value);
  int getvan() const;
  void savevan(int value);
  int GetFly() const;
  void SaveFly(int value);
  int getmuving() const;              // best score ever (0 on a new profile)
  void savemuving(int maxmuving);     // keeps the larger
  int getassistbest() const;          // best score of the runs played at the gentler speed
  void saveassistbest(int score);     // keeps the larger
  int getsetting() const;             // 1 = sound on
  void savesetting(int value);        // replaces

  // ---- Upgrade levels (Save* add) and prices ----
  int GetDataItemFly() const;
  int GetDataItemGiay() const;
  int GetDataItemMagnet() const;
  int GetDataItemX2() const;
  void SaveDataItemFly(int value);
  void SaveDataItemGiay(int value);
  void SaveDataItemMagnet(int value);
  void SaveDataItemX2(int value);
  static int Getprice(int valuelv);   // coins for the next level from `valuelv`; 0 past the table

  // ---- Characters and boards (flags and names replace) ----
  std::string Getnowcharacter() const;
  void Setnowcharacter(std::string_view value);
  int GetCharacternvchinh() const;
  int GetCharacternvgirl() const;
  int GetCharacternvGau() const;
  void SetCharacternvchinh(int value);
  void SetCharacternvgirl(int value);
  void SetCharacternvGau(int value);
  std::string Getvanuser() const;
  void Savevanuser(std::string_view value);
  int Getvanchinh() const;
  int Getvantron() const;
  int Getvancamap() const;
  void Savevanchinh(int value);
  void Savevantron(int value);
  void Savevancamap(int value);

  // ---- Purchases ----
  // Runs `writes` (calls of the operations above) as one store transaction: every value they
  // change reaches the disk together, or none does and the profile stays as it was. Reads
  // inside see the writes made before them. True when stored.
  bool Together(const std::function<void()>& writes);

 private:
  // First-launch values, each written only when its key is missing.
  void loaddata();
  void loadatalvitem();
  void loaditemvan();
  void Datacharacter();

  KeyValueStore& store() const;
  int Read(std::string_view key) const;
  void Add(std::string_view key, int amount);
  void Write(std::string_view key, int value);
  void Write(std::string_view key, std::string_view value);
  void Default(std::string_view key, int value);
  void Default(std::string_view key, std::string_view value);
  std::string ReadString(std::string_view key) const;
  const StoreWrite* Pending(std::string_view key) const;

  bool batching_ = false;
  std::vector<StoreWrite> pending_;  // the writes of the open `Together`, in order
};

}  // namespace lr
