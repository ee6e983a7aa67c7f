/*
 * Collects the address of each step as it is constructed, so steps must outlive their use, and
 * hands out a sorted copy.
 */
#include "CookStep.h"

#include <algorithm>

namespace {
std::vector<const CookStep*>& Registry() {
    static std::vector<const CookStep*> steps;
    return steps;
}
}  // namespace

CookStep::CookStep(int place, std::string stepName, Runner runner)
    : order(place), name(std::move(stepName)), run(std::move(runner)) {
    Registry().push_back(this);
}

std::vector<const CookStep*> CookStep::InOrder() {
    auto steps = Registry();
    // Steps with equal order stay in registration order.
    std::stable_sort(steps.begin(), steps.end(), [](const CookStep* a, const CookStep* b) { return a->order < b->order; });
    return steps;
}
