#pragma once
// The player's lives and boosters (the record kept in the local database under the cloud user
// id) and the life rules that change them. Times are seconds since 1970, passed in by the
// caller so that the rules never read a clock.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "frame/storage/json_serializer.h"

namespace Buzzaria {

class BZSupportGameInfo : public IJsonSerializable {
public:
    static constexpr int MAX_LIVES = 5;
    static constexpr std::int64_t LIFE_SECONDS = 900;
    static constexpr int SUPPORT_COUNT = 7;  // one entry per SupportItemType
    static constexpr int LOCKED = -1;

    // live 5, no pending life, every booster locked.
    BZSupportGameInfo();
    static std::unique_ptr<BZSupportGameInfo> createDefaultInfo();
    // The record read from a stored text, or null when the text does not parse as an object.
    // A missing "live" is 5; lives are kept within 0..5; "listSupport" always has 7 entries
    // (padded with -1, extra entries dropped, entries that are not integers -1). Below 5 lives
    // with no due time, or one further off than now + 900, the next life is due at now + 900;
    // at 5 lives the due time is 0.
    static std::unique_ptr<BZSupportGameInfo> createFromJSON(const std::string& text,
                                                             std::int64_t now);
    // The same at the engine's wall clock.
    static std::unique_ptr<BZSupportGameInfo> createFromJSON(const std::string& text);

    // Writes nothing: the record is stored as toJSONString().
    void Serialize(Json::Value& root) override;
    // Reads with the rules of createFromJSON at the engine's wall clock.
    void Deserialize(Json::Value& root) override;
    void deserializeAt(const Json::Value& root, std::int64_t now);
    // Styled text with "live", "lostLiveTime" (unsigned 64-bit) and "listSupport" (7 entries).
    std::string toJSONString() const;

    int getLive() const { return _live; }
    // When the next life comes back; 0 while lives are full.
    std::int64_t getLostLiveTime() const { return _lostLiveTime; }
    const std::array<int, SUPPORT_COUNT>& getListSupport() const { return _listSupport; }

    // Life rules; lives always stay within 0..5.
    // One life used; the next one is due at now + 900 unless one is already due.
    void consumeAnEnergy(std::int64_t now);
    // A passed level gives its life back; at 5 the due time clears.
    void restoreAnEnergy();
    // A life from the inbox; the same rule as restoreAnEnergy.
    void addAnEnergyFromInbox();
    // The countdown ran out: one more life; at 5 the due time clears, otherwise the next life
    // is due 900 seconds after the previous due time.
    void refillAnEnergy();
    void refillFullEnergy();
    // A clock moved back leaves the next life further off than now + 900: it is due at
    // now + 900 then. True when the due time changed.
    bool limitLostLiveTime(std::int64_t now);
    bool isFullEnergy() const { return _live >= MAX_LIVES; }
    bool isOutOfEnergy() const { return _live <= 0; }
    // Seconds until every life is back: 4500 - 900 x lives.
    std::int64_t getNextNotificationTime() const;

    // Boosters by SupportItemType; an index outside 0..6 reads as locked and changes nothing.
    bool isBoosterUnlocked(int type) const;
    // The entry when it is 1 or more, else 0.
    int getBoosterEnergy(int type) const;
    // A locked entry becomes 0; an unlocked one keeps its energy.
    void setBoosterUnlocked(int type);
    void setBoosterEnergy(int type, int energy);

private:
    int _live = MAX_LIVES;
    std::int64_t _lostLiveTime = 0;
    std::array<int, SUPPORT_COUNT> _listSupport;
};

}  // namespace Buzzaria
