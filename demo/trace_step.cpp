#include "trace_step.h"

// Placeholder until the chart layer lands.
namespace tessary {
void traceStep(const TMatrix*, TChartView&) {}
void clearTraces(TChartView&) {}
}  // namespace tessary
