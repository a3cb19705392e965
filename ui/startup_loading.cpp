#include "startup_loading.h"

#include "data/matrix.h"
#include "ui/init.h"

#include <QCoreApplication>
#include <QProgressBar>

#include <exception>
#include <string>

namespace tessary {

namespace {

constexpr int SampleRows = 4;
constexpr int SampleColumns = 8192;

// The loading holds the user-interface thread, so the progress window would otherwise not be
// painted until it is hidden again. Input stays queued until the main window is up.
void paintNow(TInitialize& progress)
{
    progress.ProgressBar1->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

void loadDemoDataSets(TInitialize& progress, DemoDataSets& dataSets)
{
    progress.show();
    progress.raise();
    paintNow(progress);

    std::exception_ptr failure;
    try {
        for (int n = 1; n <= DemoCount; ++n) {
            progress.ProgressBar1->setValue(n);
            paintNow(progress);
            dataSets[n - 1] = std::make_unique<TMatrix>(SampleRows, SampleColumns);
            dataSets[n - 1]->LoadFromFile("demo" + std::to_string(n) + ".mat");
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Every demo command must find its data set, also after an error.
    for (auto& dataSet : dataSets) {
        if (!dataSet) {
            try {
                dataSet = std::make_unique<TMatrix>(SampleRows, SampleColumns);
            } catch (...) {
                // Memory ran out: that demo plots nothing.
            }
        }
    }
    progress.hide();
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace tessary
