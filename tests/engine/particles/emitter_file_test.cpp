/*
 * Loads particle systems from emitter plists and checks the values read, where the texture is
 * found, and how bad input is reported. Each test, or each case in a table, makes its own driver
 * and resource root, writes the files it needs and then calls ParticleSystem::create. The driver
 * also collects log lines, which show that a good file loads silently and that a bad one is
 * reported once. Picture widths serve as labels that tell which file was loaded.
 */
#include <gtest/gtest.h>

#include "engine/graphics/texture2d.h"
#include "engine/particles/particle_system.h"
#include "engine/testing/headless_driver.h"
#include "particle_test_support.h"

using engine::BlendFactor;
using engine::Color4F;
using engine::ParticleSystem;
using engine::Vec2;
using engine::testing::HeadlessDriver;
using particles_test::ResourceRoot;

namespace {

void expectColor(const Color4F& c, float r, float g, float b, float a) {
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
    EXPECT_FLOAT_EQ(c.a, a);
}

}  // namespace

TEST(EmitterFile, ReadsEveryFieldOfTheFixture) {
    HeadlessDriver driver;
    ResourceRoot root;
    root.copyFixture("emitter.plist", "effects/emitter.plist");
    root.picture("effects/dot.png", 4, 4);

    ParticleSystem* system = ParticleSystem::create("effects/emitter.plist");
    // The last log line is added as the likely reason for a failure; back() on an empty list would
    // be undefined, hence the check.
    ASSERT_NE(system, nullptr) << (driver.logLines().empty() ? "" : driver.logLines().back());
    EXPECT_TRUE(driver.logLines().empty());

    EXPECT_EQ(system->getTotalParticles(), 120);
    EXPECT_FLOAT_EQ(system->getDuration(), 2.5f);
    EXPECT_EQ(system->getEmitterMode(), ParticleSystem::Mode::GRAVITY);
    EXPECT_FLOAT_EQ(system->getAngle(), 80);
    EXPECT_FLOAT_EQ(system->getAngleVar(), 15);
    EXPECT_FLOAT_EQ(system->getSpeed(), 140);
    EXPECT_FLOAT_EQ(system->getSpeedVar(), 25);
    EXPECT_EQ(system->getGravity(), Vec2(3, -90));
    EXPECT_FLOAT_EQ(system->getRadialAccel(), -12);
    EXPECT_FLOAT_EQ(system->getRadialAccelVar(), 4);
    EXPECT_FLOAT_EQ(system->getTangentialAccel(), 7);
    EXPECT_FLOAT_EQ(system->getTangentialAccelVar(), 2);
    EXPECT_FLOAT_EQ(system->getLife(), 1.5f);
    EXPECT_FLOAT_EQ(system->getLifeVar(), 0.25f);
    // The rate is derived, not read: total particles over life, 120 / 1.5 = 80 a second, which
    // keeps the system about full once particles start dying.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 120 / 1.5f);
    EXPECT_FLOAT_EQ(system->getStartSize(), 32);
    EXPECT_FLOAT_EQ(system->getStartSizeVar(), 6);
    // The end size is compared with the marker that makes particles keep their start size, not
    // with an ordinary length.
    EXPECT_FLOAT_EQ(system->getEndSize(), ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
    EXPECT_FLOAT_EQ(system->getEndSizeVar(), 1.5f);
    expectColor(system->getStartColor(), 1, 0.5f, 0.25f, 0.75f);
    expectColor(system->getStartColorVar(), 0.125f, 0.0625f, 0, 0.5f);
    expectColor(system->getEndColor(), 0.1f, 0.2f, 0.3f, 0);
    expectColor(system->getEndColorVar(), 0.05f, 0.06f, 0.07f, 0.08f);
    EXPECT_FLOAT_EQ(system->getStartSpin(), 10);
    EXPECT_FLOAT_EQ(system->getStartSpinVar(), 20);
    EXPECT_FLOAT_EQ(system->getEndSpin(), 190);
    EXPECT_FLOAT_EQ(system->getEndSpinVar(), 30);
    // The file's source position places the emitter node.
    EXPECT_EQ(system->getPosition(), Vec2(160, 240));
    // The position went to the node, so the source offset must stay zero; otherwise particles
    // would be displaced by it twice.
    EXPECT_EQ(system->getSourcePosition(), Vec2::ZERO);
    EXPECT_EQ(system->getPosVar(), Vec2(11, 13));
    // Radius settings are kept even though this emitter is in gravity mode.
    EXPECT_FLOAT_EQ(system->getStartRadius(), 100);
    EXPECT_FLOAT_EQ(system->getStartRadiusVar(), 9);
    EXPECT_FLOAT_EQ(system->getEndRadius(), 5);
    EXPECT_FLOAT_EQ(system->getEndRadiusVar(), 2);
    EXPECT_FLOAT_EQ(system->getRotatePerSecond(), 45);
    EXPECT_FLOAT_EQ(system->getRotatePerSecondVar(), 3);
    EXPECT_EQ(system->getBlendFunc().src, BlendFactor::SrcAlpha);
    EXPECT_EQ(system->getBlendFunc().dst, BlendFactor::One);
    EXPECT_TRUE(system->isBlendAdditive());
    EXPECT_EQ(system->getPositionType(), ParticleSystem::PositionType::FREE);
    EXPECT_FALSE(system->isAutoRemoveOnFinish());
    EXPECT_TRUE(system->isActive());
    // No frame has been stepped, so an active system still has no particles.
    EXPECT_EQ(system->getParticleCount(), 0);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 4);
}

// The two pictures share a file name but differ in width, so the loaded width reveals which was
// chosen. With both present the 4 pixel one beside the plist must win; without it the 8 pixel one
// is found through the images search path.
TEST(EmitterFile, TextureIsLookedUpBesideTheFileFirstThenInSearchPaths) {
    struct Case {
        const char* name;
        bool besideFile;
        int expectedWidth;
    } cases[] = {{"a picture beside the file wins", true, 4}, {"else the search paths", false, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessDriver driver;
        ResourceRoot root;
        root.copyFixture("emitter.plist", "effects/emitter.plist");
        if (c.besideFile) root.picture("effects/dot.png", 4, 4);
        root.picture("images/dot.png", 8, 8);
        engine::FileUtils::getInstance()->addSearchPath("images");

        ParticleSystem* system = ParticleSystem::create("effects/emitter.plist");
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->getTexture()->getPixelsWide(), c.expectedWidth);
    }
}

// Every case expects the same outcome, a null system and a single log line; the cases differ in
// the fault and in which file that line must name.
TEST(EmitterFile, MissingOrBrokenInputGivesNullAndOneLogLineNamingTheFile) {
    // Leaves the dictionary open on purpose: a case adds its own keys and closing tags, or leaves
    // the tags out to make the XML broken.
    const std::string head =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
        "<key>maxParticles</key><integer>10</integer>";
    struct Case {
        const char* name;
        std::string plistText;  // empty: no file at all
        // The plist when the fault lies in its own content or absence, but the picture when the
        // plist names one that cannot be loaded.
        const char* namedInLog;
    } cases[] = {
        {"missing file", "", "fx.plist"},
        {"bad XML", head + "<key>speed</key><real>1", "fx.plist"},
        {"not a dictionary", "<plist><array><integer>1</integer></array></plist>", "fx.plist"},
        {"missing texture",
         head + "<key>textureFileName</key><string>gone.png</string></dict></plist>", "gone.png"},
        {"no texture named", head + "</dict></plist>", "fx.plist"},
        {"texture that does not decode",
         head + "<key>textureFileName</key><string>junk.png</string></dict></plist>", "junk.png"},
        {"embedded texture data only",
         head + "<key>textureImageData</key><string>H4sIAAAAAAACA+sM8HPn5ZLiYmBg</string></dict></plist>",
         "fx.plist"},
        {"unknown emitter type",
         head + "<key>emitterType</key><integer>7</integer>"
                "<key>textureFileName</key><string>dot.png</string></dict></plist>",
         "fx.plist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the log holds no lines from the case before and the counts
        // below start at zero.
        HeadlessDriver driver;
        ResourceRoot root;
        // A good picture is there for the unknown emitter type case, which names it, so that the
        // type is the only thing wrong.
        root.picture("dot.png", 2, 2);
        root.write("junk.png", "not a picture");
        if (!c.plistText.empty()) root.write("fx.plist", c.plistText);

        EXPECT_EQ(ParticleSystem::create("fx.plist"), nullptr);
        EXPECT_EQ(driver.logLines().size(), 1u);
        // Together with the total above, this means the one line logged is the one that names the
        // file.
        EXPECT_EQ(driver.countLogLines(c.namedInLog), 1u);
    }
}
