#pragma once

#include <QFont>
#include <QPointer>
#include <QWidget>

#include <vector>

class QKeyEvent;
class QWheelEvent;

namespace lumarko {

// Scales the text of a few widgets together, in steps between half and four
// times the size they were designed with. Held only while the program runs.
class TextZoom
{
public:
    TextZoom();

    // The widget's current font counts as its designed size.
    void addWidget(QWidget *widget);

    // Ctrl and + or =, Ctrl and -, Ctrl and 0. True when the key was a zoom key,
    // which is then used up.
    bool handleKey(const QKeyEvent &event);
    // Ctrl with the wheel: one step per notch, fine-grained wheels add up
    // while Ctrl stays down and the wheel keeps its direction.
    bool handleWheel(const QWheelEvent &event);
    // Ctrl went down or up: a part of a notch left over from the wheel
    // movement before never counts towards a later one.
    void endWheelMovement();

    void zoomIn();
    void zoomOut();
    void reset();
    double factor() const;

private:
    void setStep(int step);

    struct Target
    {
        QPointer<QWidget> widget;
        QFont designedFont;
    };
    std::vector<Target> m_targets;
    int m_step;
    int m_wheelAngle = 0;
};

} // namespace lumarko
