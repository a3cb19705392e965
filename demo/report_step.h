// The report step: a demo's report file into the report list, its level into the read-out.
#pragma once

#include <string>

class QListWidget;
class QLabel;

namespace tessary {

void reportStep(const std::string& fileName, QListWidget& reportList, QLabel& levelReadOut);
void clearReportList(QListWidget& reportList);

}  // namespace tessary
