// The trace step: a demo data set into the chart's three series.
#pragma once

class TMatrix;
class TChartView;

namespace tessary {

void traceStep(const TMatrix* dataSet, TChartView& chart);
void clearTraces(TChartView& chart);

}  // namespace tessary
