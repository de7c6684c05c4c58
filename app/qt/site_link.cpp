// SPDX-License-Identifier: Apache-2.0
// Painting fills the window's background and draws the text from the
// top-left corner with no background of its own. Hover follows the pointer
// entering and leaving, and ends when the window is disabled.
#include "site_link.hpp"

#include <QAccessibleWidget>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

namespace dictionary {

namespace {

// The link as assistive technology sees it: a link, named by its text,
// whose value is the address it opens, and which its press action follows.
class SiteLinkAccessible : public QAccessibleWidget {
 public:
  explicit SiteLinkAccessible(SiteLink* link) : QAccessibleWidget(link, QAccessible::Link) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return widget()->accessibleDescription();
    return QAccessibleWidget::text(kind);
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action == pressAction()) emit static_cast<SiteLink*>(widget())->Released();
  }
};

QAccessibleInterface* MakeSiteLinkAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String(SiteLink::staticMetaObject.className())) return nullptr;
  return new SiteLinkAccessible(static_cast<SiteLink*>(object));
}

}  // namespace

SiteLink::SiteLink(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
  [[maybe_unused]] static const bool accessible = (QAccessible::installFactory(&MakeSiteLinkAccessible), true);
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
}

QColor SiteLink::TextColor() const { return QColor::fromRgb(hovered_ ? kHoverColor : kNormalColor); }

void SiteLink::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  QFont plain = font();
  plain.setUnderline(false);
  painter.setFont(plain);
  painter.setPen(TextColor());
  painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text_);
}

void SiteLink::enterEvent(QEnterEvent*) { SetHovered(true); }

void SiteLink::leaveEvent(QEvent*) { SetHovered(false); }

void SiteLink::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange && !isEnabled()) SetHovered(false);
  QWidget::changeEvent(event);
}

void SiteLink::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Released();
}

void SiteLink::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void SiteLink::SetHovered(bool hovered) {
  if (hovered == hovered_) return;
  hovered_ = hovered;
  update();
}

}  // namespace dictionary
