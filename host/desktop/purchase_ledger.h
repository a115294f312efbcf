#pragma once
// The desktop store's sales, kept until the game has credited and saved them. One JSON line per
// sale in one file, rewritten atomically at every change:
//   {"sale": n, "packageName": ..., "deviceId": ..., "state": ..., "coinRecord": ...}
// A sale is "undelivered" until the game, during the delivery of its purchase event, saves its
// coin record; it is then "crediting" with the MD5 of that record, and "delivered" once that
// record is on disk. At load, a "crediting" sale whose record is the one on disk counts as
// delivered and any other goes back to undelivered, so each sale is credited once.
#include <optional>
#include <string>
#include <vector>

namespace desktop {

class PurchaseLedger {
public:
    struct Sale {
        long long number = 0;
        std::string packageName;
        std::string deviceId;
        std::string state;       // "undelivered", "crediting" or "delivered"
        std::string coinRecord;  // MD5 of the coin record that credited it, when crediting
    };

    explicit PurchaseLedger(std::string path);

    // Reads the file (a damaged one is set aside, logged, and the sales read from it so far
    // kept); `coinRecord` is the coin record on disk now (nullopt: none).
    void load(const std::optional<std::string>& coinRecord, long long nowSeconds);
    // A new undelivered sale; its number.
    long long add(const std::string& packageName, const std::string& deviceId);
    const std::vector<Sale>& sales() const { return _sales; }
    std::vector<long long> undelivered() const;

    // While `number` is being delivered, a coin record saved is the one that credits it.
    void beginDelivery(long long number);
    // After the delivery: true when the game saved a coin record during it.
    bool endDelivery();
    // Around each write of the coin record `coinRecord` (the write may fail and come later).
    void beforeCoinRecordWritten(const std::string& coinRecord);
    void afterCoinRecordWritten(const std::string& coinRecord);

private:
    bool write();

    std::string _path;
    std::vector<Sale> _sales;
    long long _delivering = 0;  // 0: none
    bool _savedDuringDelivery = false;
};

}  // namespace desktop
