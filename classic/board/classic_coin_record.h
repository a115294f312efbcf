#pragma once
// The stored coin balance (the device-bound "totalCoin" record) as this process knows it. It is
// asked for once the device id is known and read whenever its answer comes, however late. Until
// it has been read no coin total is saved: CommonConstant::totalCoin then holds only what was
// gained or spent since the request, and the read adds that to the stored balance and saves the
// sum. Main thread.
#include <optional>

namespace Corundex {

class ClassicCoinRecord {
public:
    ClassicCoinRecord() = delete;

    // Asks for the record once the device id is known; nothing while a request is on its way.
    static void request();
    // A request waits for the device id or for its answer.
    static bool isRequested() { return _isRequested; }
    // The stored balance is in totalCoin: read from the record (or there was none), or given
    // by a first run.
    static bool isRead() { return _isRead; }
    // A first run: no balance is stored; totalCoin becomes `coins`, the balance.
    static void giveWelcomeCoins(int coins);
    // This process has given them (its first run has not been stored yet while the device id
    // is unknown; it is not repeated).
    static bool hasGivenWelcomeCoins() { return _hasGivenWelcomeCoins; }

    // The answer to the request (the host's envelope text, or null).
    static void readAnswer(const char* text);

    // A save of the coin total asked for before the read; the read writes it.
    static void holdSave();
    static bool isSaveHeld() { return _isSaveHeld; }

    // A process that has read its balance (`read`) or a fresh one (tests).
    static void reset(bool read);

private:
    static bool _isRequested;
    static bool _isRead;
    static bool _isSaveHeld;
    static bool _hasGivenWelcomeCoins;
    // totalCoin when the request was made: what changes it after that is kept on reading.
    static int _balanceAtRequest;
};

}  // namespace Corundex
