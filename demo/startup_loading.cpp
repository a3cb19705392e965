// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup_loading.h"

#include <exception>
#include <string>

namespace tessary {

void loadDemoDataSets(DemoDataSets& dataSets, const LoadingProgress& progress)
{
    std::exception_ptr failure;
    try {
        for (const DemoEntry& demo : kDemoCatalogue) {
            progress(demo.number);
            // Kept also when its file fails part-way: what was read before the error stays.
            auto dataSet = std::make_shared<TMatrix>(kDataSetRows, kDataSetColumns);
            dataSets[demo.number - 1] = dataSet;
            dataSet->LoadFromFile(std::string(demo.dataFile));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Every demo command must find its data set, also after an error.
    for (auto& dataSet : dataSets) {
        if (!dataSet) {
            try {
                dataSet = std::make_shared<const TMatrix>(kDataSetRows, kDataSetColumns);
            } catch (...) {
                // Memory ran out: that demo plots nothing.
            }
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace tessary
