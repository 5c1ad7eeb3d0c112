#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "planner/empire_editor.h"

namespace planner {

// The empire at a glance, as the window's status bar and the page's status line say it: its
// cities, the mean of their corruption, the worst of them, and what corruption takes
// each turn of the shields and trade its file gives. The worst city is named by the view,
// which may shorten the name to fit. Empty while the empire cannot be worked out.
std::string SummaryText(const EmpireEditor& editor,
                        const std::function<std::string(std::size_t nCity)>& cityName);

// What corruption takes from the whole empire each turn ("; lost each turn: 12 shields and
// 30 trade"), of what its file gives; empty when it gives neither shields nor trade.
std::string LossesText(const EmpireEditor& editor);

} // namespace planner
