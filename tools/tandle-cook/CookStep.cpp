#include "CookStep.h"

#include <algorithm>

namespace {
std::vector<const CookStep*>& Registry() {
    static std::vector<const CookStep*> steps;
    return steps;
}
}  // namespace

CookStep::CookStep(int order_, std::string name_, Runner run_) : order(order_), name(std::move(name_)), run(std::move(run_)) {
    Registry().push_back(this);
}

std::vector<const CookStep*> CookStep::InOrder() {
    auto steps = Registry();
    std::stable_sort(steps.begin(), steps.end(), [](const CookStep* a, const CookStep* b) { return a->order < b->order; });
    return steps;
}
