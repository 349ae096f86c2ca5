#pragma once
// What catalogues and their items share. A lookup by a missing ID logs the bank's fixed error
// ("Can't find CarSkin with ID: <b>7</b>") and returns null; callers handle null.
#include <span>
#include <string_view>
#include <vector>

#include "framework/localization/localized_text.h"
#include "game/data/types/unlock_source.h"

namespace game {

class IDataBankItem {
 public:
  virtual ~IDataBankItem() = default;
  virtual int ID() const = 0;
  virtual game::UnlockSource UnlockSource() const = 0;
  virtual framework::LocalizedText Name() const = 0;
};

// IDataBank<> is the untyped bank, IDataBank<T> adds the typed views.
template <class T = void>
class IDataBank;

template <>
class IDataBank<void> {
 public:
  virtual ~IDataBank() = default;
  virtual std::vector<const IDataBankItem*> Items() const = 0;
  virtual const IDataBankItem* GetItem(int itemID) const = 0;
};

template <class T>
class IDataBank : public IDataBank<void> {
 public:
  virtual std::span<const T> ItemsT() const = 0;
  virtual const T* GetItemT(int itemID) const = 0;
};

void LogMissingItem(std::string_view typeName, int itemID);

// The lookups of a bank over its item list; T names itself with kTypeName for the error text.
template <class T>
class DataBank : public IDataBank<T> {
 public:
  std::span<const T> ItemsT() const override { return ItemList(); }

  const T* GetItemT(int itemID) const override {
    for (const T& item : ItemList())
      if (item.ID() == itemID) return &item;
    LogMissingItem(T::kTypeName, itemID);
    return nullptr;
  }

  std::vector<const IDataBankItem*> Items() const override {
    std::vector<const IDataBankItem*> items;
    for (const T& item : ItemList()) items.push_back(&item);
    return items;
  }

  const IDataBankItem* GetItem(int itemID) const override { return GetItemT(itemID); }

 protected:
  virtual const std::vector<T>& ItemList() const = 0;
};

}  // namespace game
