/*
 * Turns Ctrl with a key or the wheel into a move along a fixed table of factors and gives the
 * registered widgets the matching font. Keys and wheel both end in setStep(), which keeps the step
 * inside the table and sets the fonts. Wheel movement smaller than a notch is collected in
 * m_wheelAngle until it makes a whole one.
 */
#include <ui/textzoom.h>

#include <QKeyEvent>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>

namespace lumarko {

namespace {

// In rising order, since one step in or out is one index up or down.
constexpr std::array<double, 13> zoomFactors{0.5, 0.67, 0.8, 0.9, 1.0, 1.1, 1.25,
                                             1.5, 1.75, 2.0, 2.5, 3.0, 4.0};
constexpr int designedStep = 4;
static_assert(zoomFactors[designedStep] == 1.0);

// One notch of a common mouse wheel.
constexpr int wheelNotch = 120;

// pixelSize() is -1 for a font sized in points, which is then scaled in points.
QFont scaled(const QFont &designed, double factor)
{
    QFont font = designed;
    if (designed.pixelSize() > 0)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(designed.pixelSize() * factor))));
    else
        font.setPointSizeF(designed.pointSizeF() * factor);
    return font;
}

} // namespace

TextZoom::TextZoom() : m_step(designedStep) {}

void TextZoom::addWidget(QWidget *widget)
{
    // Noted before scaling: later steps start from this font, so rounding errors do not add up.
    m_targets.push_back({widget, widget->font()});
    widget->setFont(scaled(widget->font(), factor()));
}

bool TextZoom::handleKey(const QKeyEvent &event)
{
    if (!event.modifiers().testFlag(Qt::ControlModifier))
        return false;
    switch (event.key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoomIn();
        return true;
    case Qt::Key_Minus:
        zoomOut();
        return true;
    case Qt::Key_0:
        reset();
        return true;
    default:
        return false;
    }
}

bool TextZoom::handleWheel(const QWheelEvent &event)
{
    if (!event.modifiers().testFlag(Qt::ControlModifier)) {
        // Ctrl was let go where the window did not see it.
        endWheelMovement();
        return false;
    }
    const int angle = event.angleDelta().y();
    // Turning back undoes nothing of what was left over: it starts afresh.
    if ((angle < 0 && m_wheelAngle > 0) || (angle > 0 && m_wheelAngle < 0))
        endWheelMovement();
    m_wheelAngle += angle;
    // Division cuts towards zero in both directions: 180 gives one notch and leaves 60, -180 gives
    // -1 and leaves -60.
    const int notches = m_wheelAngle / wheelNotch;
    m_wheelAngle -= notches * wheelNotch;
    setStep(m_step + notches);
    return true;
}

void TextZoom::endWheelMovement()
{
    m_wheelAngle = 0;
}

void TextZoom::zoomIn()
{
    setStep(m_step + 1);
}

void TextZoom::zoomOut()
{
    setStep(m_step - 1);
}

void TextZoom::reset()
{
    setStep(designedStep);
}

double TextZoom::factor() const
{
    return zoomFactors[static_cast<std::size_t>(m_step)];
}

void TextZoom::setStep(int step)
{
    step = std::clamp(step, 0, static_cast<int>(zoomFactors.size()) - 1);
    if (step == m_step)
        return;
    m_step = step;
    for (const Target &target : m_targets) {
        // The QPointer is null once its widget has been deleted.
        if (target.widget)
            target.widget->setFont(scaled(target.designedFont, factor()));
    }
}

} // namespace lumarko
