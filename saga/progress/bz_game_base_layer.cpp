/*
 * Replaces the shared popup and store handling with the saga's own. Package queries go to the one
 * shared ShopCatalogue, so all saga layers see the same list. A store answer is first processed by
 * the catalogue, whose result then tells this layer which boxes to open or close.
 */
#include "saga/progress/bz_game_base_layer.h"

#include "engine/base/log.h"
#include "frame/cloud/shop_catalogue.h"
#include "saga/progress/bz_message_box_layer.h"

namespace Buzzaria {

BZGameBaseLayer* BZGameBaseLayer::create() {
    return engine::createAutoreleased<BZGameBaseLayer>();
}

bool BZGameBaseLayer::init() {
    return GameBaseLayer::init();
}

void BZGameBaseLayer::onEnterTransitionDidFinish() {
    GameBaseLayer::onEnterTransitionDidFinish();
    engine::log("BZGameBaseLayer::onEnterTransitionDidFinish");
}

void BZGameBaseLayer::onExitTransitionDidStart() {
    GameBaseLayer::onExitTransitionDidStart();
    engine::log("BZGameBaseLayer::onExitTransitionDidStart");
}

// The box becomes a child of this layer even when another parent is passed; parent is only handed
// on to the box.
void BZGameBaseLayer::showPopUpMessage(const char* title, const char* message, engine::Node* parent,
                                       engine::FiniteTimeAction* yesAction, const char* yesText,
                                       engine::FiniteTimeAction* noAction, const char* noText) {
    // Comes before the creation, so if the box cannot be made, the earlier popups are gone and
    // none replaces them.
    closeShowingPopUp();
    BZMessageBoxLayer* box =
        BZMessageBoxLayer::create(title, message, parent, yesAction, yesText, noAction, noText);
    if (!box) return;  // the box logged the missing picture
    addChild(box, Z_ORDER_POPUP, TAG_MESSAGE_BOX);
}

int BZGameBaseLayer::getTotalAvailableItem() {
    return frame::cloud::ShopCatalogue::shared().getTotalAvailableSagaItem();
}

std::string BZGameBaseLayer::getJsonListAvailablePackages() {
    return frame::cloud::ShopCatalogue::shared().getJsonListAvailableSagaPackages();
}

void BZGameBaseLayer::onSuccessGetInAppInfo(const char* text) {
    const frame::cloud::StoreAnswer answer =
        frame::cloud::ShopCatalogue::shared().onSuccessGetSagaInAppInfo(text);
    if (answer.showErrorBox) {
        showPopUpMessage(frame::cloud::STORE_ERROR_TITLE, frame::cloud::STORE_ERROR_TEXT);
    } else {
        closeTimeOutMessage();
    }
    // Independent of the branch above: the indicator can close after an error as well as after a
    // good answer.
    if (answer.closeLoadingIndicator) closeLoadingIndicator();
}

}  // namespace Buzzaria
