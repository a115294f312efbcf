/*
 * Lays out the play screen from top to bottom bar and keeps its counters and board dimming up to
 * date. buildPlayScreen measures the two bars first, because the background crop, the board's
 * place and the progress bar's place all follow from their heights. It returns raw pointers to
 * nodes in the layer's tree, along with the measurements later calls need. scoreMaxWidth turns
 * those measurements into a width limit, which countUpDisplayed applies through fitLabelWidth each
 * time it rewrites the score. The counters and the dimming read their targets from CommonConstant.
 */
#include "classic/scenes/play_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/global_constant.h"
#include "classic/board/common_constant.h"
#include "classic/scenes/classic_pictures.h"
#include "classic/scenes/diamond_display_layer.h"
#include "classic/scenes/node_placement.h"
#include "engine/graphics/progress_timer.h"
#include "engine/graphics/scale9_sprite.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture2d.h"
#include "engine/scene/director.h"
#include "engine/text/label.h"
#include "frame/ui/game_utils.h"

namespace Corundex {

namespace {

const engine::Color3B COIN_COLOUR{235, 155, 0};

// A missing picture counts as height 0, so the layout closes up over it. The bounding box includes
// the node's current scale, so it matters whether this is called before or after setScale.
float heightOf(engine::Node* node) {
    return node ? node->getBoundingBox().size.height : 0;
}

// True when `bar` hides whatever is drawn below it across the visible width (`width` from
// `origin.x`): an opaque, unturned picture at full opacity.
bool hides(engine::Node* bar, engine::Texture2D* texture, engine::Vec2 origin, float width) {
    // Each test rules out a way the background could show through. A turned bar is refused because
    // its bounding box is larger than the area it paints.
    if (!bar || !texture || !texture->isOpaque() || bar->getOpacity() != 255 ||
        bar->getRotation() != 0)
        return false;
    engine::Rect box = bar->getBoundingBox();
    // The bar must span the full width: with origin 0 and width 320, a box from 0 to 320 passes
    // and one from 0 to 319 does not.
    return box.getMinX() <= origin.x && box.getMaxX() >= origin.x + width;
}

// Leaves out the rows of the unscaled `background` that lie below world height `below` and
// above `above`, where opaque bars cover it; the rows kept land where they did. Whole picture
// rows only, so that every pixel it still draws samples the picture as before.
void skipCoveredRows(engine::Sprite* background, float below, float above) {
    // Node sizes are multiplied by this factor to get picture rows, and divided by it to get back.
    // With factor 2, a bar covering 30.3 units gives 60.6, so 60 rows are cut and the lower edge
    // rises by 30.
    const float factor = engine::Director::getInstance()->getContentScaleFactor();
    // Both rectangles are read before setTextureRect, since the new position is worked out from
    // the old edges.
    engine::Rect box = background->getBoundingBox();
    engine::Rect rect = background->getTextureRect();
    const float cutBelow = std::floor(std::max(0.0f, below - box.getMinY()) * factor);
    const float cutAbove = std::floor(std::max(0.0f, box.getMaxY() - above) * factor);
    // When the bars would leave no row to draw, the background stays whole.
    if (cutBelow + cutAbove >= rect.size.height) return;
    // The picture's rows count from its top, so the origin moves down by the upper cut while the
    // height loses both cuts.
    background->setTextureRect(engine::Rect(rect.origin.x, rect.origin.y + cutAbove,
                                            rect.size.width,
                                            rect.size.height - cutAbove - cutBelow));
    // With the anchor on the bottom edge, the position is simply the old lower edge raised by the
    // rows cut there, whatever was cut above.
    background->setAnchorPoint({0.5f, 0});
    background->setPosition(box.getMidX(), box.getMinY() + cutBelow / factor);
}

}  // namespace

std::uint8_t boardOpacity() {
    // Higher brightness values make the board background more transparent. At 30 the product 76.5
    // truncates to 76, giving opacity 179; at 0 it is 255 and at 100 it is 0. The clamp keeps a
    // stored value outside 0 to 100 from wrapping in the 8-bit result.
    int dim = std::clamp(static_cast<int>(CommonConstant::brightnessValue / 100.0 * 255), 0, 255);
    return static_cast<std::uint8_t>(255 - dim);
}

// The score is centred, so the nearer neighbour limits both halves. With scoreX 160, left 60 and
// coinBoxLeft 240 the room is 100 and 80, so the width is 2 * (80 - 4) = 152. `left` must include
// the visible origin, as the two stored positions do. The result can be 0 or negative when a
// neighbour is too close, which fitLabelWidth takes as no limit.
float scoreMaxWidth(const PlayScreen& screen, float left) {
    constexpr float GAP = 4;
    return 2 * (std::min(screen.scoreX - left, screen.coinBoxLeft - screen.scoreX) - GAP);
}

// The scale is set outright rather than multiplied, so a label that was shrunk returns to 1 once
// its text fits again. A text 200 wide with a limit of 150 gets 0.75. An empty label never reaches
// the division, because its width cannot exceed a positive limit. The label must not be null.
void fitLabelWidth(engine::Label* label, float maxWidth) {
    float width = label->getContentSize().width;
    label->setScale(maxWidth > 0 && width > maxWidth ? maxWidth / width : 1);
}

void countUpDisplayed(int& score, int& coins, engine::Label* scoreLabel, engine::Label* coinLabel,
                      float scoreWidth) {
    constexpr int SCORE_STEP = 100;
    // Coins above the total drop to it at once, while coins below it climb one per call.
    if (coins < CommonConstant::totalCoinInGame) ++coins;
    if (coins > CommonConstant::totalCoinInGame) coins = CommonConstant::totalCoinInGame;
    // The sum is made in 64 bits so that a score near the int limit cannot overflow before the cap
    // applies. Shown 250 with a total of 420, the score goes to 350 and then to 420.
    if (score < CommonConstant::totalScore)
        score = static_cast<int>(std::min<std::int64_t>(
            static_cast<std::int64_t>(score) + SCORE_STEP, CommonConstant::totalScore));
    if (coinLabel) coinLabel->setString(GameUtils::convertNumberToString(coins));
    if (scoreLabel) {
        // The text is set before fitting, since the label's width depends on it.
        scoreLabel->setString(GameUtils::convertNumberToString(score));
        fitLabelWidth(scoreLabel, scoreWidth);
    }
}

// `boardView` must not be null and must already report its touch area, which sets the board's
// size. Pictures that fail to load are skipped, leaving their fields null or their heights 0.
PlayScreen buildPlayScreen(engine::Node* layer, DiamondDisplayLayer* boardView, const char* coinBox,
                           float scoreX) {
    PlayScreen screen;
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    engine::Vec2 origin = director->getVisibleOrigin();
    float w = visible.width, h = visible.height;
    float scale = GlobalConstant::MAX_CONTENT_SCALE;
    // Layout below is worked out from the visible area's lower left corner; this adds the origin
    // to give layer positions.
    auto at = [&](float x, float y) { return origin + engine::Vec2(x, y); };

    screen.background = createPicture("PLAY_SCREEN_BGR.png");
    if (screen.background) {
        screen.background->setPosition(at(w / 2, h / 2));
        layer->addChild(screen.background, -1);
    }
    // The probe only supplies the picture's natural height and is not added to the layer. With a
    // banner of 50 and a picture 60 high at scale 1.5, the top bar is 140 high.
    screen.topHeight = GlobalConstant::bannerHeight;
    if (engine::Sprite* probe = createPicture("top_screen.png"))
        screen.topHeight += probe->getContentSize().height * scale;
    if (engine::Scale9Sprite* top = engine::Scale9Sprite::create("top_screen.png")) {
        screen.topBar = top;
    } else {
        // An empty node stands in for a missing picture, so topBar can be used without a null
        // check.
        screen.topBar = engine::Node::create();
    }
    screen.topBar->setContentSize({w, screen.topHeight});
    screen.topBar->setAnchorPoint({0.5f, 1});
    screen.topBar->setPosition(at(w / 2, h));
    layer->addChild(screen.topBar, 2);

    engine::Sprite* bottom = createPicture("BOTTOM.png");
    screen.bottomHeight = heightOf(bottom);
    if (bottom) {
        bottom->setPosition(at(w / 2, screen.bottomHeight / 2));
        layer->addChild(bottom, 2);
    }

    // The background is drawn only between the bars when they hide it.
    auto* topPicture = dynamic_cast<engine::Scale9Sprite*>(screen.topBar);
    if (screen.background && screen.background->getScale() == 1 &&
        screen.background->getRotation() == 0 &&
        hides(topPicture, topPicture ? topPicture->getTexture() : nullptr, origin, w) &&
        hides(bottom, bottom ? bottom->getTexture() : nullptr, origin, w))
        skipCoveredRows(screen.background, origin.y + screen.bottomHeight,
                        origin.y + h - screen.topHeight);

    // The board sits in the room between the bars, under the progress bar.
    engine::Sprite* barFrame = createPicture("Khung_LIGHTING.png");
    // Measured while the frame is still unscaled; after its setScale below, the scale would count
    // twice.
    float barHeight = heightOf(barFrame) * scale;
    engine::Size boardSize = boardView->getTouchArea().size * scale;
    float room = h - screen.topHeight - screen.bottomHeight - barHeight;
    // Spare room is split evenly above and below the board. With h 480, bars of 100 and 60, a
    // progress frame of 20 and a board of 280, the room is 300, so the board starts at 70. A board
    // taller than the room rests on the bottom bar and extends upwards.
    float boardBottom = screen.bottomHeight + std::max(0.0f, (room - boardSize.height) / 2);
    float boardLeft = (w - boardSize.width) / 2;
    screen.boardBackground = createPicture(DiamondDisplayLayer::BOARD_PICTURE);
    if (screen.boardBackground) {
        screen.boardBackground->setScale(scale);
        screen.boardBackground->setAnchorPoint({0, 0});
        screen.boardBackground->setPosition(at(boardLeft, boardBottom));
        screen.boardBackground->setOpacity(boardOpacity());
        layer->addChild(screen.boardBackground, 0);
    }
    // The grid lies exactly on the board picture: both scaled, both from the same corner.
    boardView->setScale(scale);
    placeLowerLeftAt(boardView, at(boardLeft, boardBottom));
    layer->addChild(boardView, 1);
    // Each anchor is the edge of the piece that touches the board, so the pieces lie outside the
    // grid whatever their own size.
    struct Border {
        const char* picture;
        engine::Vec2 anchor, position;
    } borders[] = {
        {"ThanhChanViencaro.png", {0.5f, 0}, {w / 2, boardBottom + boardSize.height}},
        {"ThanhChanViencaro.png", {0.5f, 1}, {w / 2, boardBottom}},
        {"ThanhChanViencaro_left.png", {1, 0}, {boardLeft, boardBottom}},
        {"ThanhChanViencaro_right.png", {0, 0}, {boardLeft + boardSize.width, boardBottom}},
    };
    for (const Border& border : borders) {
        if (engine::Sprite* piece = createPicture(border.picture)) {
            piece->setScale(scale);
            piece->setAnchorPoint(border.anchor);
            piece->setPosition(at(border.position.x, border.position.y));
            layer->addChild(piece, 1);
        }
    }

    // Centres the progress bar between the board's top and the top bar. Continuing the numbers
    // above, the board ends at 350 and the top bar starts at 380, so barY is 365.
    float barY = boardBottom + boardSize.height +
                 (h - screen.topHeight - boardBottom - boardSize.height) / 2;
    if (engine::Sprite* back = createPicture("LIGHTING_BAR_bg.png")) {
        back->setScale(scale);
        back->setPosition(at(w / 2, barY));
        layer->addChild(back, 1);
    }
    if (engine::Sprite* bar = createPicture("LIGHTING_BAR.png")) {
        screen.progressBar = engine::ProgressTimer::create(bar);
        screen.progressBar->setType(engine::ProgressTimer::Type::BAR);
        // Midpoint x 0 and change rate {1, 0} let the bar fill from its left end along its width,
        // at full height throughout. The percentage is left to the caller.
        screen.progressBar->setMidpoint({0, 0});
        screen.progressBar->setBarChangeRate({1, 0});
        screen.progressBar->setScale(scale);
        screen.progressBar->setPosition(at(w / 2, barY));
        layer->addChild(screen.progressBar, 2);
    }
    if (barFrame) {
        barFrame->setScale(scale);
        barFrame->setPosition(at(w / 2, barY));
        layer->addChild(barFrame, 3);
    }

    // labelY counts from the bottom of the visible area, while scoreX and coinBoxLeft below
    // already include the origin.
    screen.labelY =
        h - GlobalConstant::bannerHeight - (screen.topHeight - GlobalConstant::bannerHeight) / 2;
    screen.scoreX = origin.x + scoreX * w;
    // Without a coin box the screen's right edge stands in, so scoreMaxWidth still has a limit on
    // that side.
    screen.coinBoxLeft = origin.x + w;
    screen.scoreLabel = engine::Label::createWithBMFont("score_texts.fnt", "");
    if (screen.scoreLabel) {
        screen.scoreLabel->setPosition(at(scoreX * w, screen.labelY));
        layer->addChild(screen.scoreLabel, 3);
    }
    if (engine::Sprite* box = createPicture(coinBox)) {
        box->setScale(scale);
        box->setAnchorPoint({1, 0.5f});
        box->setPosition(at(0.97f * w, screen.labelY));
        // Read only after scale, anchor and position are set, as all three move the left edge.
        screen.coinBoxLeft = box->getBoundingBox().getMinX();
        // Children of the box are placed in its unscaled size, since its scale applies to them as
        // well.
        engine::Size inside = box->getContentSize();
        if (engine::Sprite* icon = createPicture("COIN_ICON_CLASSICMODE.png")) {
            icon->setPosition(0.15f * inside.width, inside.height / 2);
            box->addChild(icon);
        }
        screen.coinLabel =
            engine::Label::createWithSystemFont("", CommonConstant::FONT_NAME_NORMAL, 13);
        screen.coinLabel->setColor(COIN_COLOUR);
        // Anchored at its left edge, the number grows away from the icon as digits are added.
        screen.coinLabel->setAnchorPoint({0, 0.5f});
        screen.coinLabel->setPosition(0.3f * inside.width, inside.height / 2);
        box->addChild(screen.coinLabel);
        layer->addChild(box, 3);
    }

    // x is a fraction of the visible width and y of the bottom bar's height, so a bar 60 high puts
    // the menu button at 28.8.
    struct Button {
        const char* picture;
        const char* name;
        float x, y;
    } buttons[] = {
        {"MENU_BTN.png", "menu", 0.224f, 0.48f},
        {"SETTING_BTN.png", "setting", 0.498f, 0.56f},
        {"HINT_BTN.png", "hint", 0.7735f, 0.48f},
    };
    for (const Button& button : buttons) {
        if (engine::Sprite* sprite = createPicture(button.picture)) {
            sprite->setName(button.name);
            sprite->setPosition(at(button.x * w, button.y * screen.bottomHeight));
            layer->addChild(sprite, 3);
            // A missing picture shifts the later buttons down the list, so tell them apart by
            // name, not by index.
            screen.buttons.push_back(sprite);
        }
    }
    return screen;
}

}  // namespace Corundex
