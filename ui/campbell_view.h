// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The widget that shows a Campbell diagram: it paints the diagram's one rendered level map scaled
// to its size, keeps that picture until the size or the diagram changes, and draws the playback
// cursor over it (the cursor moves many times a second while the sound plays).
#pragma once

#include <QImage>
#include <QWidget>

#include <memory>
#include <optional>

namespace tessary {
class CampbellDiagram;
}

class CampbellView : public QWidget {
    Q_OBJECT
public:
    explicit CampbellView(QWidget* parent = nullptr);

    void setDiagram(std::shared_ptr<const tessary::CampbellDiagram> diagram);
    const tessary::CampbellDiagram* diagram() const { return diagram_.get(); }

    // A vertical line at this speed (rpm); none hides it.
    void setCursorSpeed(std::optional<double> speed);
    std::optional<double> cursorSpeed() const { return cursorSpeed_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<const tessary::CampbellDiagram> diagram_;
    std::optional<double> cursorSpeed_;
    QImage picture_;  // the diagram without the cursor, at the widget's size in device pixels
};
