/*
 * Tracks sales through three states and mirrors the list to disk as JSON lines, so that a credit
 * interrupted half way can be settled at the next load. A delivery is bracketed by beginDelivery
 * and endDelivery. A coin record saved in between passes through beforeCoinRecordWritten, which
 * ties the open sale to the record's digest, and then afterCoinRecordWritten, which closes the
 * sales carrying that digest. load compares a leftover digest with the coin record on disk to
 * decide whether the sale was credited.
 */
#include "host/desktop/purchase_ledger.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/stored_file.h"
#include "frame/storage/hash.h"
#include "frame/storage/json_access.h"

namespace desktop {
namespace {

constexpr const char* UNDELIVERED = "undelivered";
constexpr const char* CREDITING = "crediting";
constexpr const char* DELIVERED = "delivered";

std::string digest(const std::string& text) {
    return MD5()(text);
}

std::string compact(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

}  // namespace

PurchaseLedger::PurchaseLedger(std::string path) : _path(std::move(path)) {}

void PurchaseLedger::load(const std::optional<std::string>& coinRecord, long long nowSeconds) {
    _sales.clear();
    engine::StoredFile file = engine::readStoredFile(_path);
    if (file.isUnreadable()) {
        std::string error;
        const std::string aside = engine::setFileAside(_path, nowSeconds, &error);
        engine::log("DesktopHost: cannot read %s (%s); %s; its sales are not delivered",
                    _path.c_str(), file.reason.c_str(),
                    aside.empty() ? ("remove it: " + error).c_str()
                                  : ("it is kept as " + aside).c_str());
        // The list stays empty and nothing is written here; the next change to the ledger writes a
        // new file at the path.
        return;
    }
    bool damaged = false;
    std::size_t start = 0;
    while (start < file.text.size()) {
        std::size_t end = file.text.find('\n', start);
        // A last line without a newline runs to the end of the text; start then becomes size + 1,
        // which ends the loop.
        if (end == std::string::npos) end = file.text.size();
        Json::Value line;
        const std::string text = file.text.substr(start, end - start);
        start = end + 1;
        if (text.empty()) continue;
        if (!frame::json::parse(text, line) || !line.isObject()) {
            damaged = true;
            continue;
        }
        Sale sale;
        sale.number = frame::json::getInt64(line, "sale", 0);
        sale.packageName = frame::json::getString(line, "packageName");
        sale.deviceId = frame::json::getString(line, "deviceId");
        // Lines of the older format, one per sale reported, were delivered.
        sale.state = frame::json::getString(line, "state", DELIVERED);
        sale.coinRecord = frame::json::getString(line, "coinRecord");
        // A missing or non-positive number is replaced by the sale's position: with two sales
        // already read, it becomes 3.
        if (sale.number <= 0) sale.number = static_cast<long long>(_sales.size()) + 1;
        // The digest settles an interrupted credit. A match means the coin record reached the
        // disk; a different record, or none at all, puts the sale back among the undelivered.
        if (sale.state == CREDITING)
            sale.state = coinRecord && digest(*coinRecord) == sale.coinRecord ? DELIVERED
                                                                               : UNDELIVERED;
        if (sale.state != CREDITING) sale.coinRecord.clear();
        _sales.push_back(std::move(sale));
    }
    if (damaged) {
        std::string error;
        const std::string aside = engine::setFileAside(_path, nowSeconds, &error);
        engine::log("DesktopHost: %s has lines that do not parse; %s, and the sales that parse "
                    "are kept",
                    _path.c_str(),
                    aside.empty() ? ("it cannot be set aside: " + error).c_str()
                                  : ("it is kept as " + aside).c_str());
    }
    if (damaged || std::any_of(_sales.begin(), _sales.end(),
                               [](const Sale& s) { return s.state != DELIVERED; }))
        write();
}

long long PurchaseLedger::add(const std::string& packageName, const std::string& deviceId) {
    long long number = 1;
    // One above the highest number in the list: sales 1, 2 and 5 give 6, and an empty list gives
    // 1. Numbers stay above 0 because 0 in _delivering means that no delivery is open.
    for (const Sale& sale : _sales) number = std::max(number, sale.number + 1);
    _sales.push_back({number, packageName, deviceId, UNDELIVERED, ""});
    write();
    return number;
}

std::vector<long long> PurchaseLedger::undelivered() const {
    std::vector<long long> numbers;
    for (const Sale& sale : _sales)
        if (sale.state == UNDELIVERED) numbers.push_back(sale.number);
    return numbers;
}

void PurchaseLedger::beginDelivery(long long number) {
    _delivering = number;
    _savedDuringDelivery = false;
}

bool PurchaseLedger::endDelivery() {
    _delivering = 0;
    return _savedDuringDelivery;
}

void PurchaseLedger::beforeCoinRecordWritten(const std::string& coinRecord) {
    bool changed = false;
    for (Sale& sale : _sales) {
        // A sale still crediting from an earlier record takes the new digest too. If that earlier
        // write failed, afterCoinRecordWritten for the new record could not match the sale
        // otherwise.
        const bool crediting =
            sale.state == CREDITING || (sale.number == _delivering && sale.state == UNDELIVERED);
        if (!crediting) continue;
        sale.state = CREDITING;
        sale.coinRecord = digest(coinRecord);
        changed = true;
    }
    // Set even when no sale changed state, as with a second save in the same delivery after the
    // first has closed the sale.
    if (_delivering) _savedDuringDelivery = true;
    // The digest has to be on disk before the coin record is: if the run stops between the two
    // writes, load can still tell whether the credit was saved.
    if (changed) write();
}

void PurchaseLedger::afterCoinRecordWritten(const std::string& coinRecord) {
    const std::string written = digest(coinRecord);
    bool changed = false;
    for (Sale& sale : _sales) {
        if (sale.state != CREDITING || sale.coinRecord != written) continue;
        sale.state = DELIVERED;
        sale.coinRecord.clear();
        changed = true;
    }
    if (changed) write();
}

bool PurchaseLedger::write() {
    std::string text;
    for (const Sale& sale : _sales) {
        Json::Value line(Json::objectValue);
        line["sale"] = Json::Int64(sale.number);
        line["packageName"] = sale.packageName;
        line["deviceId"] = sale.deviceId;
        line["state"] = sale.state;
        if (!sale.coinRecord.empty()) line["coinRecord"] = sale.coinRecord;
        text += compact(line) + "\n";
    }
    std::string error;
    if (engine::FileUtils::getInstance()->writeFileAtomically(_path, text, &error)) return true;
    engine::log("DesktopHost: cannot write the purchase ledger: %s", error.c_str());
    return false;
}

}  // namespace desktop
