#pragma once
// Runs every action of every node, in the order the actions were started.
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();

    // Starts `action` on `target`. With paused = true the target is paused.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(const Node* target);
    void removeAction(Action* action);
    // The first action started with `tag` on the target.
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;
    bool isRunning(const Action* action) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    // Steps each action once; actions started during the pass first step on the next frame.
    // An action that finishes is stopped and released after its last step.
    void update(float dt);

private:
    struct Entry {
        Action* action;
        Node* target;
        bool removed;
    };

    void markRemoved(Entry& entry);
    void compact();

    std::vector<Entry> _entries;
    std::unordered_set<const Node*> _paused;
    std::size_t _running = 0;
    bool _updating = false;
    bool _needsCompaction = false;
};

}  // namespace engine
