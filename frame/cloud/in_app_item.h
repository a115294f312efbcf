#pragma once
// One store package as the host lists it, with the local price the store reports.
#include <cstdint>
#include <string>

#include "frame/storage/json_serializer.h"

class InAppItem : public IJsonSerializable {
public:
    enum STATUS : int {
        STATUS_UNKNOWN = -1,  // not yet asked of the store
        STATUS_NOT_AVAILABLE = 0,
        STATUS_AVAILABLE = 1,
    };

    InAppItem() = default;
    InAppItem(STATUS status, std::uint64_t amount, std::string packageName,
              std::string displayTitle, std::string displayPrice, std::string imageName,
              bool bestSeller);

    // The seven JSON members (status as an int, amount as an unsigned 64-bit number).
    void Serialize(Json::Value& root) override;
    // Missing or wrongly typed members take the defaults: status -1, amount 0, texts empty,
    // best seller false. A negative amount reads as 0.
    void Deserialize(Json::Value& root) override;

    STATUS getStatus() const { return status; }
    void setStatus(STATUS value) { status = value; }
    std::uint64_t getAmount() const { return amount; }
    const std::string& getPackageName() const { return packageName; }
    const std::string& getDisplayTitle() const { return displayTitle; }
    const std::string& getDisplayPrice() const { return displayPrice; }
    const std::string& getImageName() const { return imageName; }
    bool isBestSeller() const { return bestSeller; }
    const std::string& getLocalPrice() const { return localPrice; }
    void setLocalPrice(const char* price) { localPrice = price ? price : ""; }

private:
    STATUS status = STATUS_UNKNOWN;
    std::uint64_t amount = 0;
    std::string packageName;
    std::string displayTitle;
    std::string displayPrice;
    std::string imageName;
    bool bestSeller = false;
    std::string localPrice;
};
