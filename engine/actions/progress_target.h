#pragma once
// What progress actions drive: a node that shows a percentage (a progress bar or timer).
namespace engine {

class ProgressTarget {
public:
    virtual ~ProgressTarget() = default;
    // Percent, 0-100.
    virtual void setPercentage(float percentage) = 0;
    virtual float getPercentage() const = 0;
};

}  // namespace engine
