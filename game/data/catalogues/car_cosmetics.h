#pragma once
// The items a car can wear: skins (body colour), tyres and neon lights.
#include <string>

#include "engine/math/color.h"
#include "framework/localization/localized_text.h"
#include "game/data/catalogues/data_bank.h"

namespace game {

// Fields every cosmetic item has, in their stored order around the item's own name and look.
class CosmeticItem : public IDataBankItem {
 public:
  int ID() const override { return m_ID; }
  void SetID(int id) { m_ID = id; }
  game::UnlockSource UnlockSource() const override { return unlockSource; }

  std::string icon;  // sprite resource path
  engine::Color iconColor = engine::Color::white;
  game::UnlockSource unlockSource = game::UnlockSource::Shop;
  int cost = 100;

 protected:
  int m_ID = 0;
};

class CarSkin : public CosmeticItem {
 public:
  static constexpr const char* kTypeName = "CarSkin";

  framework::LocalizedText skinName{"NoName"};
  // Our car bodies are tinted, not textured: the skin is the body's colour.
  engine::Color bodyMaterial = engine::Color::white;

  framework::LocalizedText Name() const override { return skinName; }

  template <class V>
  void visit(V& v) {
    v("m_ID", m_ID);
    v("skinName", skinName);
    v("bodyMaterial", bodyMaterial);
    v("icon", icon);
    v("iconColor", iconColor);
    v("unlockSource", unlockSource);
    v("cost", cost);
  }
};

class CarTire : public CosmeticItem {
 public:
  static constexpr const char* kTypeName = "CarTire";

  framework::LocalizedText tireName{"no_name_tire", "NoName"};
  std::string tirePrefab;  // template resource path of one wheel

  framework::LocalizedText Name() const override { return tireName; }

  template <class V>
  void visit(V& v) {
    v("m_ID", m_ID);
    v("tireName", tireName);
    v("tirePrefab", tirePrefab);
    v("icon", icon);
    v("iconColor", iconColor);
    v("unlockSource", unlockSource);
    v("cost", cost);
  }
};

class CarNeon : public CosmeticItem {
 public:
  static constexpr const char* kTypeName = "CarNeon";

  framework::LocalizedText neonName{"NoName"};
  std::string neonPrefab;  // template resource path of the light

  framework::LocalizedText Name() const override { return neonName; }

  template <class V>
  void visit(V& v) {
    v("m_ID", m_ID);
    v("neonName", neonName);
    v("neonPrefab", neonPrefab);
    v("icon", icon);
    v("iconColor", iconColor);
    v("unlockSource", unlockSource);
    v("cost", cost);
  }
};

}  // namespace game
