/*
 * Turns a node class into one that appends "label.event" to a journal on entering and leaving.
 * Each hook runs the base version first, so entries that children make during that call come
 * before the parent's own.
 */
#pragma once
// A scene and a node that write their lifecycle notifications into a shared journal.
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace enginetest {

using Journal = std::vector<std::string>;

template <class Base>
class Recording : public Base {
public:
    // The journal is set only after init, so no hook may run during init. The caller must keep the
    // journal alive longer than the node, and give the node an owner before the frame ends.
    static Recording* create(Journal* journal, std::string name) {
        auto* node = new Recording();
        node->init();
        node->_journal = journal;
        node->_label = std::move(name);
        node->autorelease();
        return node;
    }
    void onEnter() override {
        Base::onEnter();
        note("enter");
    }
    void onEnterTransitionDidFinish() override {
        Base::onEnterTransitionDidFinish();
        note("enterDone");
    }
    void onExitTransitionDidStart() override {
        Base::onExitTransitionDidStart();
        note("exitStart");
    }
    void onExit() override {
        Base::onExit();
        note("exit");
    }
    void note(const std::string& what) { _journal->push_back(_label + "." + what); }

private:
    Journal* _journal = nullptr;
    std::string _label;
};

using RecordingNode = Recording<engine::Node>;
using RecordingScene = Recording<engine::Scene>;

}  // namespace enginetest
