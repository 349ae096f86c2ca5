#pragma once
// The store's products ("Parameters/StoreParameters"), retuned at start-up by the remote text
// "store_parameters": it can change the location, reward amount, prices and discount of products
// it names, never add products.
#include <string>
#include <string_view>
#include <vector>

#include "game/progression/store_product.h"

namespace game {

// The remote text's form.
struct StoreProductData {
  EProductName Name = EProductName::SoftSmall;
  EProductLocation Location = EProductLocation::Hidden;
  int RewardAmount = 1;
  int PriceInSoft = -1;
  int PriceInHard = -1;
  float PriceDiscount = 0.0f;

  template <class V>
  void visit(V& v) {
    v("Name", Name);
    v("Location", Location);
    v("RewardAmount", RewardAmount);
    v("PriceInSoft", PriceInSoft);
    v("PriceInHard", PriceInHard);
    v("PriceDiscount", PriceDiscount);
  }
};

struct StoreData {
  std::vector<StoreProductData> ProductDatas;

  template <class V>
  void visit(V& v) {
    v("ProductDatas", ProductDatas);
  }
};

class StoreParameters {
 public:
  static constexpr const char* kResourcePath = "Parameters/StoreParameters";
  static constexpr const char* kRemoteKey = "store_parameters";

  static StoreParameters& Instance();

  std::vector<StoreProduct>& Products() { return products; }
  const std::vector<StoreProduct>& Products() const { return products; }

  std::string ExportToJson() const;
  // Each entry retunes the first product of its name; a name with no product is logged and skipped.
  // Fields an entry leaves out take StoreProductData's values (a missing price becomes -1).
  void ImportFromJson(std::string_view json);

  template <class V>
  void visit(V& v) {
    v("products", products);
  }

 private:
  std::vector<StoreProduct> products;
};

}  // namespace game
