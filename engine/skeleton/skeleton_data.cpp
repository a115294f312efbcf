/*
 * Loads a skeleton from JSON into lists of bones, slots, skins, events and animations that refer
 * to each other by index or pointer. SkeletonData finds and parses the text, then hands the root
 * to SkeletonJsonReader, which fills the data's lists directly. Sections are read in an order that
 * lets names be resolved against what is already loaded. The first error stops the load, is logged
 * once with the skeleton's name, and the half-filled data is deleted. On success the data retains
 * the atlas, because its attachments point at atlas regions.
 */
#include "engine/skeleton/skeleton_data.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/skeleton/atlas.h"

namespace engine {

// Fills a SkeletonData from parsed JSON; the first problem found is kept in `error`.
class SkeletonJsonReader {
public:
    SkeletonJsonReader(SkeletonData& data, Atlas& atlas, float scale)
        : _data(data), _atlas(atlas), _scale(scale) {}

    bool read(const Json::Value& root);
    const std::string& error() const { return _error; }

private:
    // A non-empty _error is what ok() tests. Reading helpers return a fallback after failing, so
    // callers may do several reads in a row and test ok() once before storing the result.
    bool fail(const std::string& message) {
        if (_error.empty()) _error = message;
        return false;
    }
    bool ok() const { return _error.empty(); }

    // A number that fits a float; anything else fails.
    float number(const Json::Value& object, const char* key, float fallback,
                 const std::string& where);
    // A number that fits an int, truncated toward zero; anything else fails.
    int wholeNumber(const Json::Value& object, const char* key, int fallback,
                    const std::string& where);
    // An absent or null member gives the fallback without an error; a value of another type gives
    // the fallback and records one.
    std::string string(const Json::Value& object, const char* key, const std::string& fallback,
                       const std::string& where);
    Color4F color(const Json::Value& object, const char* key, const std::string& where);
    // The entries of an object member; null (no error) when absent.
    const Json::Value* object(const Json::Value& parent, const char* key, const std::string& where);
    // Null means either absent or of the wrong type, so a caller that must tell the two apart asks
    // ok() afterwards.
    const Json::Value* array(const Json::Value& parent, const char* key, const std::string& where);

    void readBones(const Json::Value& root);
    void readSlots(const Json::Value& root);
    void readSkins(const Json::Value& root);
    void readSkin(const std::string& name, const Json::Value& slots);
    void readRegion(Skin& skin, int slot, const std::string& key, const Json::Value& json,
                    const std::string& where);
    void readEvents(const Json::Value& root);
    void readAnimation(const std::string& name, const Json::Value& json);
    void readCurveTimeline(SkeletonClip& animation, CurveTimeline::Target target, int index,
                           const Json::Value& keys, const std::string& where);
    Curve readCurve(const Json::Value& key, bool newerLayout);

    SkeletonData& _data;
    Atlas& _atlas;
    // Multiplies lengths and positions as they are read; angles, scale factors and times are left
    // alone.
    float _scale;
    std::string _error;
};

namespace {

constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180;

// Returns -1 for a character that is not a hex digit.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// RRGGBBAA or RRGGBB.
bool parseHexColor(const std::string& text, Color4F& out) {
    if (text.size() != 8 && text.size() != 6) return false;
    // Six digits leave alpha at 1: ff8000 gives 1, 0.502, 0, 1.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    // Written only once all digits have proved valid, so a bad text leaves the caller's colour as
    // it was.
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// In the three modes spelled out here a fully transparent source (0, 0, 0, 0) leaves the target
// unchanged. A name not listed falls through to normal blending without an error.
BlendFunc blendForMode(const std::string& mode) {
    // Premultiplied colours throughout.
    if (mode == "additive") return {BlendFactor::One, BlendFactor::One};
    if (mode == "multiply") return {BlendFactor::DstColor, BlendFactor::OneMinusSrcAlpha};
    if (mode == "screen") return {BlendFactor::One, BlendFactor::OneMinusSrcColor};
    return BlendFunc::ALPHA_PREMULTIPLIED;
}

template <class Frame>
void sortByTime(std::vector<Frame>& frames) {
    // A stable sort keeps keys of equal time in file order, so two events at the same moment stay
    // in the order they were written.
    std::stable_sort(frames.begin(), frames.end(),
                     [](const Frame& a, const Frame& b) { return a.time < b.time; });
}

}  // namespace

float SkeletonJsonReader::number(const Json::Value& object, const char* key, float fallback,
                                 const std::string& where) {
    // The const operator[] gives a null value for an unknown key and adds nothing, so an absent
    // key and an explicit null both take the fallback. It must be called on an object, which
    // callers check first.
    const Json::Value& value = object[key];
    if (value.isNull()) return fallback;
    if (!value.isNumeric()) {
        fail(where + ": " + key + " is not a number");
        return fallback;
    }
    const double number = value.asDouble();
    // Written as a negated comparison so that NaN fails as well. A value such as 1e39 is stopped
    // here, before the cast to float.
    if (!(std::fabs(number) <= std::numeric_limits<float>::max())) {
        fail(where + ": " + key + " is out of range");
        return fallback;
    }
    return static_cast<float>(number);
}

int SkeletonJsonReader::wholeNumber(const Json::Value& object, const char* key, int fallback,
                                    const std::string& where) {
    const Json::Value& value = object[key];
    if (value.isNull()) return fallback;
    if (!value.isNumeric()) {
        fail(where + ": " + key + " is not a number");
        return fallback;
    }
    // Truncating before the range test lets 2147483647.9 pass as 2147483647, while 2147483648
    // fails. A value of -2.7 becomes -2.
    const double number = std::trunc(value.asDouble());
    if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())) {
        fail(where + ": " + key + " is out of range");
        return fallback;
    }
    return static_cast<int>(number);
}

std::string SkeletonJsonReader::string(const Json::Value& object, const char* key,
                                       const std::string& fallback, const std::string& where) {
    const Json::Value& value = object[key];
    if (value.isNull()) return fallback;
    if (!value.isString()) {
        fail(where + ": " + key + " is not a string");
        return fallback;
    }
    return value.asString();
}

Color4F SkeletonJsonReader::color(const Json::Value& object, const char* key,
                                  const std::string& where) {
    Color4F out;
    std::string text = string(object, key, "", where);
    // An empty text counts as no colour given and keeps the default Color4F.
    if (!text.empty() && !parseHexColor(text, out))
        fail(where + ": " + key + " is not a colour: " + text);
    return out;
}

const Json::Value* SkeletonJsonReader::object(const Json::Value& parent, const char* key,
                                              const std::string& where) {
    const Json::Value& value = parent[key];
    if (value.isNull()) return nullptr;
    if (!value.isObject()) {
        fail(where + ": " + key + " is not an object");
        return nullptr;
    }
    // Points into the parsed document, so it may be used only while the root value lives.
    return &value;
}

const Json::Value* SkeletonJsonReader::array(const Json::Value& parent, const char* key,
                                             const std::string& where) {
    const Json::Value& value = parent[key];
    if (value.isNull()) return nullptr;
    if (!value.isArray()) {
        fail(where + ": " + key + " is not a list");
        return nullptr;
    }
    return &value;
}

bool SkeletonJsonReader::read(const Json::Value& root) {
    if (const Json::Value* header = object(root, "skeleton", "skeleton")) {
        _data._width = number(*header, "width", 0, "skeleton") * _scale;
        _data._height = number(*header, "height", 0, "skeleton") * _scale;
    }
    // The order matters: slots name bones, skins name slots, and animations name bones, slots,
    // events and attachments of the default skin. Each section needs the ones before it complete.
    readBones(root);
    if (ok()) readSlots(root);
    if (ok()) readSkins(root);
    if (ok()) readEvents(root);
    if (ok()) {
        if (const Json::Value* animations = object(root, "animations", "animations")) {
            for (const std::string& name : animations->getMemberNames()) {
                readAnimation(name, (*animations)[name]);
                if (!ok()) break;
            }
        }
    }
    return ok();
}

void SkeletonJsonReader::readBones(const Json::Value& root) {
    const Json::Value* bones = array(root, "bones", "skeleton");
    // Stops for a bad header too, since read comes here without testing ok() after the header.
    if (!ok()) return;
    if (!bones || bones->empty()) {
        fail("no bones");
        return;
    }
    for (const Json::Value& json : *bones) {
        // Until the name is known, errors give the position in the list, counted from 0.
        std::string where = "bone " + std::to_string(_data._bones.size());
        if (!json.isObject()) {
            fail(where + " is not an object");
            return;
        }
        BoneData bone;
        bone.name = string(json, "name", "", where);
        if (bone.name.empty()) fail(where + " has no name");
        if (!ok()) return;
        where = "bone " + bone.name;
        // Names are the only way the rest of the file refers to a bone, and findBone returns the
        // first match, so a second bone of the same name could not be reached.
        if (_data.findBone(bone.name)) {
            fail(where + " is listed twice");
            return;
        }
        // The index equals the position in _bones, which lets Skeleton index its own parallel list
        // with it.
        bone.index = static_cast<int>(_data._bones.size());
        std::string parent = string(json, "parent", "", where);
        if (!parent.empty()) {
            // Searches only the bones read so far. A parent must therefore come before its child,
            // and a bone that names itself or a later bone fails here. This rules out cycles and
            // gives the order that Skeleton::updateWorldTransform relies on.
            const BoneData* found = _data.findBone(parent);
            if (!found) {
                fail(where + " refers to unknown parent bone " + parent);
                return;
            }
            bone.parent = found->index;
        }
        // With a scale of 0.5, an x of 100 is stored as 50, while a rotation of 90 stays 90.
        bone.length = number(json, "length", 0, where) * _scale;
        bone.x = number(json, "x", 0, where) * _scale;
        bone.y = number(json, "y", 0, where) * _scale;
        bone.rotation = number(json, "rotation", 0, where);
        bone.scaleX = number(json, "scaleX", 1, where);
        bone.scaleY = number(json, "scaleY", 1, where);
        bone.shearX = number(json, "shearX", 0, where);
        bone.shearY = number(json, "shearY", 0, where);
        // One test covers all the reads above; a bone holding fallback values from a failed read
        // is not stored.
        if (!ok()) return;
        _data._bones.push_back(std::move(bone));
    }
}

void SkeletonJsonReader::readSlots(const Json::Value& root) {
    const Json::Value* slots = array(root, "slots", "skeleton");
    // A skeleton may have no slots. A list of the wrong type also returns here, and read then
    // stops at its next ok() test.
    if (!slots) return;
    for (const Json::Value& json : *slots) {
        std::string where = "slot " + std::to_string(_data._slots.size());
        if (!json.isObject()) {
            fail(where + " is not an object");
            return;
        }
        SlotData slot;
        slot.name = string(json, "name", "", where);
        if (slot.name.empty()) fail(where + " has no name");
        if (!ok()) return;
        where = "slot " + slot.name;
        if (_data.findSlot(slot.name)) {
            fail(where + " is listed twice");
            return;
        }
        slot.index = static_cast<int>(_data._slots.size());
        std::string bone = string(json, "bone", "", where);
        // The bone is required: an absent one gives an empty name, and readBones lets no bone have
        // that.
        const BoneData* found = _data.findBone(bone);
        if (ok() && !found) {
            fail(where + " refers to unknown bone " + bone);
            return;
        }
        // The 0 is used only when reading the bone name has already failed, and the ok() test
        // below then drops the slot.
        slot.bone = found ? found->index : 0;
        slot.color = color(json, "color", where);
        // Only the name is kept for now, as skins are read after slots; readSkins looks it up.
        slot.attachmentName = string(json, "attachment", "", where);
        slot.blend = blendForMode(string(json, "blend", "normal", where));
        if (!ok()) return;
        _data._slots.push_back(std::move(slot));
    }
}

void SkeletonJsonReader::readSkins(const Json::Value& root) {
    const Json::Value& skins = root["skins"];
    if (skins.isObject()) {
        // Older layout: {"skinName": {"slotName": {"attachmentName": {...}}}}
        for (const std::string& name : skins.getMemberNames()) {
            const Json::Value& slots = skins[name];
            if (!slots.isObject()) {
                fail("skin " + name + " is not an object");
                return;
            }
            readSkin(name, slots);
            if (!ok()) return;
        }
    } else if (skins.isArray()) {
        // Newer layout: [{"name": "skinName", "attachments": {"slotName": {...}}}]
        for (const Json::Value& skin : skins) {
            if (!skin.isObject()) {
                fail("a skin is not an object");
                return;
            }
            std::string name = string(skin, "name", "", "skin");
            const Json::Value* slots = object(skin, "attachments", "skin " + name);
            if (!ok()) return;
            // A skin without attachments still gets an entry, read as an empty object.
            const Json::Value none(Json::objectValue);
            readSkin(name, slots ? *slots : none);
            if (!ok()) return;
        }
    } else if (!skins.isNull()) {
        fail("skins is neither an object nor a list");
        return;
    }

    // Without skins an empty one is added, so that defaultSkin() always has a skin to refer to. It
    // has one empty entry per slot, like a skin that was read.
    if (_data._skins.empty()) {
        Skin empty;
        empty.name = "default";
        empty.attachments.resize(_data._slots.size());
        _data._skins.push_back(std::move(empty));
    }
    // Falls back to the first skin when none is named default. If several are, the last one wins.
    _data._defaultSkin = 0;
    for (std::size_t i = 0; i < _data._skins.size(); ++i)
        if (_data._skins[i].name == "default") _data._defaultSkin = i;
    const Skin& skin = _data.defaultSkin();
    // Pointers into the skin are taken only after the last skin has been added, so growing the
    // list cannot disturb them. A name the skin does not hold, such as a mesh that was skipped,
    // gives null and no error: the slot starts out showing nothing.
    for (SlotData& slot : _data._slots)
        if (!slot.attachmentName.empty())
            slot.setupAttachment = skin.find(slot.index, slot.attachmentName);
}

void SkeletonJsonReader::readSkin(const std::string& name, const Json::Value& slots) {
    Skin skin;
    skin.name = name;
    // Sized for all slots, including those this skin does not mention, because Skin::find uses the
    // slot index as the position.
    skin.attachments.resize(_data._slots.size());
    for (const std::string& slotName : slots.getMemberNames()) {
        std::string where = "skin " + name + ", slot " + slotName;
        const SlotData* slot = _data.findSlot(slotName);
        if (!slot) {
            fail("skin " + name + " refers to unknown slot " + slotName);
            return;
        }
        const Json::Value& attachments = slots[slotName];
        if (!attachments.isObject()) {
            fail(where + " is not an object");
            return;
        }
        for (const std::string& key : attachments.getMemberNames()) {
            const Json::Value& json = attachments[key];
            if (!json.isObject()) {
                fail(where + ", attachment " + key + " is not an object");
                return;
            }
            // Meshes, bounding boxes, paths, points and clipping are not drawn here.
            if (string(json, "type", "region", where) != "region") continue;
            readRegion(skin, slot->index, key, json, where + ", attachment " + key);
            // Also stops for a type that is not a string: it falls back to region, and readRegion
            // returns at its own ok() test.
            if (!ok()) return;
        }
    }
    // Stored only when complete; an error above returns before this.
    _data._skins.push_back(std::move(skin));
}

void SkeletonJsonReader::readRegion(Skin& skin, int slot, const std::string& key,
                                    const Json::Value& json, const std::string& where) {
    RegionAttachment a;
    // Each name falls back to the one before it: the path to the name, the name to the key. Key
    // "head" with name "red/head" and no path looks up region "red/head", yet the skin still
    // stores it under "head", the name slots and animation keys use.
    a.name = string(json, "name", key, where);
    a.path = string(json, "path", a.name, where);
    a.x = number(json, "x", 0, where) * _scale;
    a.y = number(json, "y", 0, where) * _scale;
    a.rotation = number(json, "rotation", 0, where);
    a.scaleX = number(json, "scaleX", 1, where);
    a.scaleY = number(json, "scaleY", 1, where);
    a.width = number(json, "width", 32, where) * _scale;
    a.height = number(json, "height", 32, where) * _scale;
    a.color = color(json, "color", where);
    if (!ok()) return;
    const AtlasRegion* region = _atlas.findRegion(a.path);
    if (!region) {
        fail(where + ": region " + a.path + " is not in the atlas");
        return;
    }
    // The region stays owned by the atlas, which is why a successful load retains the atlas.
    a.region = region;
    a.page = region->page;

    // The packed picture inside the original one, centred on the attachment's position.
    float sx = region->originalWidth > 0 ? a.width / region->originalWidth : 0;
    // The factors sx and sy are units per pixel of the original picture. An original size of 0
    // gives 0 instead of a division by zero, and the quad shrinks to nothing on that axis.
    float sy = region->originalHeight > 0 ? a.height / region->originalHeight : 0;
    // Example: a width of 100 for an original 50 pixels wide gives sx 2. With offsetX 5 and a
    // packed width of 40, left is -50 + 10 = -40 and right is -40 + 80 = 40.
    float left = -a.width / 2 + region->offsetX * sx;
    float bottom = -a.height / 2 + region->offsetY * sy;
    float right = left + region->width * sx;
    float top = bottom + region->height * sy;
    // Runs from bottom left to bottom right, top right and top left. The texture coordinates below
    // must keep this order, and the index pattern in SkeletonAnimation::initWithData splits the
    // quad along corners 0 and 2.
    const float corners[8] = {left, bottom, right, bottom, right, top, left, top};
    float cos = std::cos(a.rotation * DEG_TO_RAD), sin = std::sin(a.rotation * DEG_TO_RAD);
    for (int i = 0; i < 8; i += 2) {
        // Scale first, then rotate, then move. The result is in the bone's space and is worked out
        // once here, so drawing only has to apply the bone's world transform.
        float px = corners[i] * a.scaleX, py = corners[i + 1] * a.scaleY;
        a.offsets[i] = a.x + px * cos - py * sin;
        a.offsets[i + 1] = a.y + px * sin + py * cos;
    }
    float u = region->u, v = region->v, u2 = region->u2, v2 = region->v2;
    // Turning the region affects only the texture coordinates; the corners above are the same
    // either way. Here bottom left takes (u2, v2) and top left (u, v2), so going up the picture
    // runs along u.
    if (region->rotated) {
        // Packed a quarter turn counter-clockwise: the picture's top edge lies along the
        // region's left side.
        const float uvs[8] = {u2, v2, u2, v, u, v, u, v2};
        std::copy(uvs, uvs + 8, a.uvs);
    } else {
        // The bottom corners take v2 and the top ones v, since v grows downwards in the picture
        // while y grows upwards.
        const float uvs[8] = {u, v2, u2, v2, u2, v, u, v};
        std::copy(uvs, uvs + 8, a.uvs);
    }
    skin.attachments[slot].insert_or_assign(key, std::move(a));
}

void SkeletonJsonReader::readEvents(const Json::Value& root) {
    const Json::Value* events = object(root, "events", "skeleton");
    if (!events) return;
    for (const std::string& name : events->getMemberNames()) {
        const Json::Value& json = (*events)[name];
        std::string where = "event " + name;
        if (!json.isObject()) {
            fail(where + " is not an object");
            return;
        }
        EventData event;
        event.name = name;
        // These values are defaults: readAnimation uses them for event keys that do not give their
        // own.
        event.intValue = wholeNumber(json, "int", 0, where);
        event.floatValue = number(json, "float", 0, where);
        event.stringValue = string(json, "string", "", where);
        if (!ok()) return;
        _data._events.push_back(std::move(event));
    }
}

// Never records an error: a curve it cannot use leaves the key linear. That also holds for a
// string other than "stepped".
Curve SkeletonJsonReader::readCurve(const Json::Value& key, bool newerLayout) {
    Curve curve;
    const Json::Value& json = key["curve"];
    if (json.isString()) {
        if (json.asString() == "stepped") curve.kind = Curve::Kind::Stepped;
    } else if (json.isNumeric()) {
        // curve: cx1, c2: cy1, c3: cx2, c4: cy2
        curve.kind = Curve::Kind::Bezier;
        curve.cx1 = json.asFloat();
        // The later numbers may be left out, and their fallbacks match the defaults in Curve. A
        // lone curve of 0.25 gives control points (0.25, 0) and (1, 1).
        curve.cy1 = key["c2"].isNumeric() ? key["c2"].asFloat() : 0;
        curve.cx2 = key["c3"].isNumeric() ? key["c3"].asFloat() : 1;
        curve.cy2 = key["c4"].isNumeric() ? key["c4"].asFloat() : 1;
    } else if (json.isArray() && json.size() == 4 && !newerLayout) {
        // curve: [cx1, cy1, cx2, cy2]
        bool numbers = true;
        // All four entries are tested before any is used, so a mixed list stays linear as a whole.
        // Only rotate keys can set newerLayout; for the other targets a list of four is taken as
        // control points.
        for (const Json::Value& n : json) numbers = numbers && n.isNumeric();
        if (numbers) {
            curve.kind = Curve::Kind::Bezier;
            curve.cx1 = json[0].asFloat();
            curve.cy1 = json[1].asFloat();
            curve.cx2 = json[2].asFloat();
            curve.cy2 = json[3].asFloat();
        }
    }
    // Other layouts (control points in seconds and values) fall back to linear.
    curve.cx1 = std::clamp(curve.cx1, 0.0f, 1.0f);
    // Curve::apply bisects on x, which needs x to grow along the curve, and control x values in
    // [0, 1] ensure that. A cx1 of 1.5 becomes 1. The y values are not limited, so a curve may
    // overshoot its end value.
    curve.cx2 = std::clamp(curve.cx2, 0.0f, 1.0f);
    return curve;
}

void SkeletonJsonReader::readCurveTimeline(SkeletonClip& animation, CurveTimeline::Target target,
                                           int index, const Json::Value& keys,
                                           const std::string& where) {
    if (!keys.isArray()) {
        fail(where + " is not a list");
        return;
    }
    CurveTimeline timeline;
    timeline.target = target;
    timeline.index = index;
    for (const Json::Value& key : keys) {
        if (!key.isObject()) {
            fail(where + ": a key is not an object");
            return;
        }
        CurveFrame frame;
        // A key without a time counts as being at 0.
        frame.time = number(key, "time", 0, where);
        bool newerLayout = false;
        switch (target) {
            case CurveTimeline::Target::Rotate:
                // The layout is told key by key: a "value" marks the newer one, otherwise "angle"
                // is read.
                newerLayout = !key["value"].isNull();
                // A single key with a value clears this for the whole timeline, and nothing here
                // sets it again.
                if (newerLayout) timeline.shortestRotation = false;
                frame.values[0] = number(key, newerLayout ? "value" : "angle", 0, where);
                break;
            case CurveTimeline::Target::Translate:
                // Translations are lengths and take the skeleton's scale, like bone positions; an
                // absent axis means no offset.
                frame.values[0] = number(key, "x", 0, where) * _scale;
                frame.values[1] = number(key, "y", 0, where) * _scale;
                break;
            case CurveTimeline::Target::Scale:
                // These are factors, so an absent axis defaults to 1 and _scale is not applied.
                frame.values[0] = number(key, "x", 1, where);
                frame.values[1] = number(key, "y", 1, where);
                break;
            case CurveTimeline::Target::Color: {
                Color4F c = color(key, "color", where);
                // The key's colour may be stored under either name; "rgba" is read only when
                // "color" is absent or null.
                if (key["color"].isNull()) c = color(key, "rgba", where);
                frame.values[0] = c.r;
                frame.values[1] = c.g;
                frame.values[2] = c.b;
                frame.values[3] = c.a;
                break;
            }
        }
        frame.curve = readCurve(key, newerLayout);
        if (!ok()) return;
        // The duration grows to the latest key time of all timelines and events, whatever order
        // they are read in.
        animation.duration = std::max(animation.duration, frame.time);
        timeline.frames.push_back(frame);
    }
    // An empty list adds no timeline, so a stored one has at least one frame.
    if (timeline.frames.empty()) return;
    sortByTime(timeline.frames);
    // Runs after the sort, so the curves are sampled with the keys in their final order.
    timeline.sampleCurves();
    animation.curves.push_back(std::move(timeline));
}

void SkeletonJsonReader::readAnimation(const std::string& name, const Json::Value& json) {
    std::string where = "animation " + name;
    if (!json.isObject()) {
        fail(where + " is not an object");
        return;
    }
    SkeletonClip animation;
    animation.name = name;

    if (const Json::Value* bones = object(json, "bones", where)) {
        for (const std::string& boneName : bones->getMemberNames()) {
            const BoneData* bone = _data.findBone(boneName);
            // An unknown bone or slot fails the whole load, unlike an unknown attachment name
            // further down.
            if (!bone) {
                fail(where + " refers to unknown bone " + boneName);
                return;
            }
            const Json::Value& timelines = (*bones)[boneName];
            if (!timelines.isObject()) {
                fail(where + ", bone " + boneName + " is not an object");
                return;
            }
            static const std::pair<const char*, CurveTimeline::Target> TYPES[] = {
                {"rotate", CurveTimeline::Target::Rotate},
                {"translate", CurveTimeline::Target::Translate},
                {"scale", CurveTimeline::Target::Scale},
            };
            // Shear and single-axis timelines are not read.
            for (const auto& [type, target] : TYPES) {
                // Absent timelines are skipped here, because readCurveTimeline would report null
                // as not being a list.
                if (timelines[type].isNull()) continue;
                readCurveTimeline(animation, target, bone->index, timelines[type],
                                  where + ", bone " + boneName + ", " + type);
                if (!ok()) return;
            }
        }
    }

    if (const Json::Value* slots = object(json, "slots", where)) {
        for (const std::string& slotName : slots->getMemberNames()) {
            const SlotData* slot = _data.findSlot(slotName);
            if (!slot) {
                fail(where + " refers to unknown slot " + slotName);
                return;
            }
            const Json::Value& timelines = (*slots)[slotName];
            std::string slotWhere = where + ", slot " + slotName;
            if (!timelines.isObject()) {
                fail(slotWhere + " is not an object");
                return;
            }
            // Both names lead to the same target. If a slot has both, two timelines are added,
            // "color" first.
            for (const char* type : {"color", "rgba"}) {
                if (timelines[type].isNull()) continue;
                readCurveTimeline(animation, CurveTimeline::Target::Color, slot->index,
                                  timelines[type], slotWhere + ", " + type);
                if (!ok()) return;
            }
            const Json::Value* keys = array(timelines, "attachment", slotWhere);
            if (!ok()) return;
            if (!keys || keys->empty()) continue;
            AttachmentTimeline timeline;
            timeline.slot = slot->index;
            for (const Json::Value& key : *keys) {
                if (!key.isObject()) {
                    fail(slotWhere + ": an attachment key is not an object");
                    return;
                }
                AttachmentFrame frame;
                frame.time = number(key, "time", 0, slotWhere);
                frame.name = string(key, "name", "", slotWhere);
                if (!ok()) return;
                // An empty name is not looked up. A name the default skin does not hold, such as a
                // skipped mesh, gives a null attachment and does not fail the load.
                if (!frame.name.empty())
                    frame.attachment = _data.defaultSkin().find(slot->index, frame.name);
                animation.duration = std::max(animation.duration, frame.time);
                timeline.frames.push_back(std::move(frame));
            }
            sortByTime(timeline.frames);
            animation.attachments.push_back(std::move(timeline));
        }
    }

    const Json::Value* events = array(json, "events", where);
    // Tells a list of the wrong type, which is an error, from an absent one, which is fine.
    if (!ok()) return;
    if (events) {
        for (const Json::Value& key : *events) {
            if (!key.isObject()) {
                fail(where + ": an event key is not an object");
                return;
            }
            std::string eventName = string(key, "name", "", where);
            const EventData* data = _data.findEvent(eventName);
            if (ok() && !data) fail(where + " refers to unknown event " + eventName);
            // Past this point data is not null, which the reads below depend on: an unknown event
            // has just recorded an error, and an earlier error returns here too.
            if (!ok()) return;
            AnimationEvent event;
            event.time = number(key, "time", 0, where);
            event.name = eventName;
            // A key overrides only what it gives. If the event defines int 3, a key without int
            // gets 3, while a key with int 0 gets 0.
            event.intValue = wholeNumber(key, "int", data->intValue, where);
            event.floatValue = number(key, "float", data->floatValue, where);
            event.stringValue = string(key, "string", data->stringValue, where);
            if (!ok()) return;
            // An event can lengthen the animation: with the last pose key at 1.0 and an event at
            // 1.2, the duration is 1.2.
            animation.duration = std::max(animation.duration, event.time);
            animation.events.push_back(std::move(event));
        }
        // Events follow the same rule as keys: ordered by time, with ties left in file order.
        sortByTime(animation.events);
    }
    // Draw order, deform and constraint timelines are not read.
    _data._animations.push_back(std::move(animation));
}

// An index outside the list gives null, just like an unknown name. The result points into the skin
// itself, so it lasts only as long as the SkeletonData that holds the skin.
const RegionAttachment* Skin::find(int slot, const std::string& name) const {
    if (slot < 0 || slot >= static_cast<int>(attachments.size())) return nullptr;
    auto it = attachments[slot].find(name);
    return it == attachments[slot].end() ? nullptr : &it->second;
}

SkeletonData::~SkeletonData() {
    // The atlas is set and retained only at the end of a successful load, so a load that failed
    // has nothing to release.
    if (_atlas) _atlas->release();
}

SkeletonData* SkeletonData::createWithFile(const std::string& jsonFile, Atlas* atlas, float scale) {
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(jsonFile);
    if (full.empty()) {
        log("Skeleton: cannot find %s", jsonFile.c_str());
        return nullptr;
    }
    // The name as the caller gave it, not the full path, is what later log lines show.
    return createWithJson(files->getStringFromFile(full), atlas, scale, jsonFile);
}

SkeletonData* SkeletonData::createWithFiles(const std::string& jsonFile,
                                            const std::string& atlasFile, float scale) {
    // The atlas comes first because attachments look up their regions while the JSON is being
    // read.
    Atlas* atlas = Atlas::createWithFile(atlasFile);
    return atlas ? createWithFile(jsonFile, atlas, scale) : nullptr;
}

SkeletonData* SkeletonData::createWithJson(const std::string& json, Atlas* atlas, float scale,
                                           const std::string& name) {
    auto* data = new SkeletonData();
    if (!data->initWithJson(json, atlas, scale, name)) {
        delete data;
        return nullptr;
    }
    // The caller receives no reference of its own; Skeleton's constructor takes one for as long as
    // it uses the data.
    data->autorelease();
    return data;
}

bool SkeletonData::initWithJson(const std::string& json, Atlas* atlas, float scale,
                                const std::string& name) {
    _name = name;
    if (!atlas) {
        log("Skeleton: %s has no atlas", name.c_str());
        return false;
    }
    Json::CharReaderBuilder builder;
    Json::Value root;
    std::string error;
    // JsonCpp can throw, for example on nesting that is too deep. Catching it here turns that into
    // the same log line and false result as other errors.
    try {
        std::unique_ptr<Json::CharReader> parser(builder.newCharReader());
        // Text shorter than three bytes simply compares unequal, so nothing is skipped.
        std::size_t skip = json.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;  // byte-order mark
        if (!parser->parse(json.data() + skip, json.data() + json.size(), &root, &error)) {
            // Parser messages span several lines; joining them keeps the report to a single log
            // line.
            for (char& c : error)
                if (c == '\n') c = ' ';
            error = "bad JSON: " + error;
        } else if (!root.isObject()) {
            error = "the top level is not an object";
        } else {
            // Writes straight into this object, so after a failure the lists may be partly filled
            // and the object must be thrown away, as createWithJson does.
            SkeletonJsonReader reader(*this, *atlas, scale);
            if (!reader.read(root)) error = reader.error();
        }
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!error.empty()) {
        log("Skeleton: %s is broken: %s", name.c_str(), error.c_str());
        return false;
    }
    // Reached only when everything was read, which keeps retain and the destructor's release in
    // balance.
    _atlas = atlas;
    _atlas->retain();
    return true;
}

// A linear search. The pointer refers to an element of _bones, which may move while bones are
// still being added, so the loader copies the index out at once and does not keep the pointer.
const BoneData* SkeletonData::findBone(const std::string& name) const {
    for (const BoneData& bone : _bones)
        if (bone.name == name) return &bone;
    return nullptr;
}

const SlotData* SkeletonData::findSlot(const std::string& name) const {
    for (const SlotData& slot : _slots)
        if (slot.name == name) return &slot;
    return nullptr;
}

// SkeletonAnimation passes this pointer on to its AnimationState, so the data must outlive
// playback; the node's Skeleton holds the reference that ensures it.
const SkeletonClip* SkeletonData::findAnimation(const std::string& name) const {
    for (const SkeletonClip& animation : _animations)
        if (animation.name == name) return &animation;
    return nullptr;
}

// Null for an unknown name, which readAnimation reports as an error.
const EventData* SkeletonData::findEvent(const std::string& name) const {
    for (const EventData& event : _events)
        if (event.name == name) return &event;
    return nullptr;
}

}  // namespace engine
