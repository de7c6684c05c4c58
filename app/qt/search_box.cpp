// SPDX-License-Identifier: Apache-2.0
// The picture is the parent's own painting of the box's rectangle, window
// background and every control in it, taken with QWidget::render while the
// box paints nothing. While it is held the box is an opaque widget
// (WA_OpaquePaintEvent), which Qt takes as painting every pixel of it: the
// controls under it are left out of the box's repaints. The box watches its
// parent and the controls under it for whatever would change the picture.
// The panel is drawn by a proxy of the application's style, which forwards
// everything else; the kept panel is the real style's drawing over the
// picture, so that a copy of it is what drawing the panel there gives.
#include "search_box.hpp"

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <cmath>

namespace dictionary {

namespace {

// Returns whether length, in device-independent pixels, makes a whole
// number of the screen's pixels at ratio.
bool WholePixels(int length, qreal ratio) {
  const qreal pixels = length * ratio;
  return std::abs(pixels - std::round(pixels)) < 1e-6;
}

// Returns whether event can change how a widget paints or where.
bool ChangesLook(const QEvent* event) {
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::PaletteChange:
    case QEvent::ActivationChange:  // a palette may differ while inactive
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::EnabledChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::ParentChange:
    case QEvent::ScreenChangeInternal:
    case QEvent::ZOrderChange:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The application's style, but for the box's panel, which the box draws.
class SearchBox::PanelStyle : public QProxyStyle {
 public:
  // Takes own, a style of the application style's kind.
  PanelStyle(QStyle* own, SearchBox* box) : QProxyStyle(own), box_(box) { setParent(box); }

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element == PE_PanelLineEdit && widget == box_ && option != nullptr &&
        box_->DrawPanel(*option, *painter, *baseStyle())) {
      return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }

 private:
  SearchBox* box_;
};

SearchBox::SearchBox(QWidget* parent) : QLineEdit(parent) {
  // Only over a style of the same kind as the application's, which draws
  // everything else as it does; otherwise the style draws the panel.
  QStyle* own = QStyleFactory::create(QApplication::style()->name());
  if (own == nullptr) return;
  const QLatin1String kind(QApplication::style()->metaObject()->className());
  if (QLatin1String(own->metaObject()->className()) != kind) {
    delete own;
    return;
  }
  setStyle(new PanelStyle(own, this));
}

bool SearchBox::DrawPanel(const QStyleOption& option, QPainter& painter, const QStyle& style) {
  if (backdrop_.isNull() || option.rect != rect()) return false;
  const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(&option);
  const PanelKey key{option.rect, option.state, option.palette.cacheKey(), option.palette.currentColorGroup(),
                     option.direction, frame != nullptr ? frame->lineWidth : -1,
                     frame != nullptr ? frame->features : QStyleOptionFrame::FrameFeatures()};
  if (panel_.isNull() || !(key == panelKey_)) {
    panel_ = backdrop_.copy();
    QPainter over(&panel_);
    style.drawPrimitive(QStyle::PE_PanelLineEdit, &option, &over, this);
    panelKey_ = key;
  }
  painter.drawPixmap(option.rect.topLeft(), panel_);
  return true;
}

bool SearchBox::event(QEvent* event) {
  if (ChangesLook(event)) ForgetBackdrop();
  return QLineEdit::event(event);
}

bool SearchBox::eventFilter(QObject* watched, QEvent* event) {
  if (ChangesLook(event)) ForgetBackdrop();
  return QLineEdit::eventFilter(watched, event);
}

void SearchBox::paintEvent(QPaintEvent* event) {
  if (taking_) return;
  if (!backdrop_.isNull()) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, backdrop_);
  }
  QLineEdit::paintEvent(event);
  if (backdrop_.isNull() && !queued_) {
    queued_ = true;
    QMetaObject::invokeMethod(this, &SearchBox::TakeBackdrop, Qt::QueuedConnection);
  }
}

void SearchBox::TakeBackdrop() {
  queued_ = false;
  QWidget* parent = parentWidget();
  if (!backdrop_.isNull() || parent == nullptr || !isVisible()) return;
  const QRect place = geometry();
  const qreal ratio = devicePixelRatioF();
  const QPoint corner = mapTo(window(), QPoint());
  for (const int length : {corner.x(), corner.y(), place.width(), place.height()}) {
    if (!WholePixels(length, ratio)) return;
  }
  QPixmap picture(qRound(place.width() * ratio), qRound(place.height() * ratio));
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  taking_ = true;
  parent->render(&picture, QPoint(), QRegion(place), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  taking_ = false;
  backdrop_ = picture;
  // What the picture holds: the parent and the controls under the box.
  parent->installEventFilter(this);
  for (QObject* child : parent->children()) {
    if (child == this) break;
    auto* control = qobject_cast<QWidget*>(child);
    if (control != nullptr && !control->isWindow() && control->geometry().intersects(place)) {
      control->installEventFilter(this);
    }
  }
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void SearchBox::ForgetBackdrop() {
  if (backdrop_.isNull()) return;
  backdrop_ = QPixmap();
  panel_ = QPixmap();
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  if (QWidget* parent = parentWidget()) {
    parent->removeEventFilter(this);
    for (QObject* child : parent->children()) child->removeEventFilter(this);
  }
  update();
}

}  // namespace dictionary
