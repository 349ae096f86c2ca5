/*
 * Loads the store's product list as a shared asset and converts its tunable part to and from the
 * remote JSON text. Import changes the loaded products in place, so code reading them through
 * Instance sees the new values. Reward type and price type are not part of the remote form and
 * stay as the asset sets them.
 */
#include "game/progression/store_parameters.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/serialize/record.h"
#include "game/data/parameters/data_asset.h"
#include "game/data/parameters/remote_json_import.h"

namespace game {

namespace {

// The member name; the number for a value that is no member.
std::string ProductNameText(EProductName name) {
  const std::string_view member = framework::EnumMemberName(name);
  return member.empty() ? std::to_string(static_cast<int>(name)) : std::string(member);
}

}  // namespace

StoreParameters& StoreParameters::Instance() { return DataAssetInstance<StoreParameters>::Get(kResourcePath); }

std::string StoreParameters::ExportToJson() const {
  StoreData data;
  // The braces fill StoreProductData by position, so this order must follow its declaration.
  for (const StoreProduct& product : products)
    data.ProductDatas.push_back({product.Name, product.Location, product.RewardAmount, product.PriceAmountInSoft,
                                 product.PriceAmountInHard, product.PriceDiscount});
  return engine::ToJson(data);
}

void StoreParameters::ImportFromJson(std::string_view json) {
  StoreData data;
  // A failed read leaves the products untouched.
  if (!ReadRemoteJson(json, kRemoteKey, data)) return;
  for (const StoreProductData& entry : data.ProductDatas) {
    const auto product = std::find_if(products.begin(), products.end(),
                                      [&entry](const StoreProduct& candidate) { return candidate.Name == entry.Name; });
    if (product == products.end()) {
      engine::Log::Error(
          engine::Format("[Store Config Import] No product in parameters with name: {0}", ProductNameText(entry.Name)));
      continue;
    }
    // Every tunable field is overwritten, even from a partial entry. One with only a name and
    // PriceInHard 5 also sets the location to Hidden, the reward to 1 and the soft price to -1.
    product->Location = entry.Location;
    product->RewardAmount = entry.RewardAmount;
    product->PriceAmountInSoft = entry.PriceInSoft;
    product->PriceAmountInHard = entry.PriceInHard;
    product->PriceDiscount = entry.PriceDiscount;
  }
}

}  // namespace game
