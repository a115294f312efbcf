/*
 * Turns a generated skeleton into three files that refer to each other by name: a packed page
 * picture, a text atlas and a JSON description. writeSkeleton copies the regions into frames and
 * packs them first, because the atlas needs the positions the packer assigns. It then builds the
 * JSON, where boneTimelines and slotTimelines turn the keys of each animation into timelines for
 * the single bone and slot. Region names tie the atlas, the skin and the attachment keys together,
 * so they must be the same in all three.
 */
#include "tools/assetgen/saga/skeleton_writer.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "tools/assetgen/common/sheet.h"

namespace assetgen::saga {

namespace {

// Keeps three decimals: 0.33333 becomes 0.333.
Json::Value number(double v) {
    // Rounded so that the text is the same on every machine.
    return Json::Value(std::round(v * 1000) / 1000);
}

// Every pose adds a key to all three timelines, even where a value doesn't change, so they stay
// equally long and share their times.
Json::Value boneTimelines(const std::vector<Pose>& poses) {
    Json::Value rotate(Json::arrayValue), translate(Json::arrayValue), scale(Json::arrayValue);
    for (const Pose& p : poses) {
        Json::Value r;
        r["time"] = number(p.time);
        r["angle"] = number(p.angle);
        rotate.append(r);
        Json::Value t;
        t["time"] = number(p.time);
        t["x"] = number(p.x);
        t["y"] = number(p.y);
        translate.append(t);
        Json::Value s;
        s["time"] = number(p.time);
        s["x"] = number(p.scaleX);
        s["y"] = number(p.scaleY);
        scale.append(s);
    }
    Json::Value bone;
    bone["rotate"] = rotate;
    bone["translate"] = translate;
    bone["scale"] = scale;
    return bone;
}

// Picture switches and alpha are separate timelines: the first takes its times from the regions,
// the second from the poses, and the two needn't line up.
Json::Value slotTimelines(const GeneratedAnimation& a) {
    Json::Value attachment(Json::arrayValue), color(Json::arrayValue);
    for (const RegionSwitch& r : a.regions) {
        Json::Value k;
        k["time"] = number(r.time);
        k["name"] = r.region;
        attachment.append(k);
    }
    for (const Pose& p : a.poses) {
        char rgba[16];
        // White leaves the picture's own colours alone, and the last two digits carry the alpha:
        // 0.5 * 255 = 127.5 rounds to 128, giving "ffffff80". Alpha has to stay within 0 to 1, as
        // %02x sets only a least width and a larger value would add a third digit.
        std::snprintf(rgba, sizeof rgba, "ffffff%02x", static_cast<int>(std::lround(p.alpha * 255)));
        Json::Value k;
        k["time"] = number(p.time);
        k["color"] = rgba;
        color.append(k);
    }
    Json::Value slot;
    slot["attachment"] = attachment;
    slot["color"] = color;
    return slot;
}

}  // namespace

void writeSkeleton(Output& out, const GeneratedSkeleton& skeleton) {
    // The setup attachment below takes the first region, so the list can't be empty.
    if (skeleton.regions.empty() || skeleton.animations.empty()) fail(skeleton.stem + ": a skeleton needs a picture and an animation");
    const std::string base = skeleton.folder + "/" + skeleton.stem + "_spine";
    // Without the folder, because the atlas names its page relative to itself.
    const std::string page = skeleton.stem + "_spine.png";

    std::vector<SheetFrame> frames;
    for (const Region& r : skeleton.regions) {
        // The packer takes the pictures over; draw a copy so the skeleton keeps its own.
        auto copy = std::make_unique<Canvas>(r.picture->width(), r.picture->height());
        cairo_set_source_surface(copy->cr(), r.picture->surface(), 0, 0);
        cairo_paint(copy->cr());
        frames.push_back({r.name, std::move(copy)});
    }
    // One row when the regions fit in 1024 pixels, else shelves 1024 wide.
    int rowWidth = 0;
    // Counts 4 pixels of room per picture. Three pictures 200 wide make 612, so the page is packed
    // at 612; six make 1224 and are held to 1024.
    for (const SheetFrame& f : frames) rowWidth += f.picture->width() + 4;
    PackedSheet sheet = packSheet(frames, page, std::min(rowWidth, 1024), 2);
    out.write(skeleton.folder + "/" + page, sheet.png);

    std::ostringstream atlas;
    atlas << page << "\nsize: " << sheet.width << "," << sheet.height
          << "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    // The x and y are filled in by the packer, so this loop has to follow packSheet. The original
    // size equals the packed size and the offset is 0, as the pictures aren't trimmed.
    for (const SheetFrame& f : frames) {
        const int w = f.picture->width(), h = f.picture->height();
        atlas << f.name << "\n  rotate: false\n  xy: " << f.x << ", " << f.y << "\n  size: " << w << ", " << h
              << "\n  orig: " << w << ", " << h << "\n  offset: 0, 0\n  index: -1\n";
    }
    out.write(base + ".atlas", atlas.str());

    Json::Value root;
    root["skeleton"]["width"] = number(skeleton.width);
    root["skeleton"]["height"] = number(skeleton.height);
    Json::Value rootBone;
    rootBone["name"] = "root";
    Json::Value body;
    body["name"] = "body";
    body["parent"] = "root";
    // Raises the bone so that the root stays at the skeleton's origin. Poses are offsets from
    // here: with boneY 40, a pose y of 10 puts the picture's centre 50 above the origin.
    body["y"] = number(skeleton.boneY);
    root["bones"].append(rootBone);
    root["bones"].append(body);
    Json::Value slot;
    slot["name"] = "body";
    slot["bone"] = "body";
    slot["attachment"] = skeleton.regions.front().name;
    root["slots"].append(slot);
    // Sizes here are skeleton units, not pixels, so pictures can be drawn finer without looking
    // bigger in the game.
    for (const Region& r : skeleton.regions) {
        Json::Value a;
        a["width"] = number(skeleton.width);
        a["height"] = number(skeleton.height);
        root["skins"]["default"]["body"][r.name] = a;
    }
    // Animations are keyed by name, so a second one with the same name would replace the first.
    for (const GeneratedAnimation& a : skeleton.animations) {
        if (a.poses.empty() || a.regions.empty()) fail(skeleton.stem + "/" + a.name + ": an animation needs keys");
        Json::Value animation;
        animation["bones"]["body"] = boneTimelines(a.poses);
        animation["slots"]["body"] = slotTimelines(a);
        root["animations"][a.name] = animation;
    }
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    // Six significant digits, not decimals: 12.345 is kept whole, while 1234.567 is written as
    // 1234.57.
    writer["precision"] = 6;
    out.write(base + ".json", Json::writeString(writer, root));
}

}  // namespace assetgen::saga
