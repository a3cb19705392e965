#include "report_step.h"

#include <QListWidget>

// Placeholder until the report reader lands.
namespace tessary {
void reportStep(const std::string&, QListWidget&, QLabel&) {}
void clearReportList(QListWidget& reportList)
{
    reportList.clear();
}
}  // namespace tessary
