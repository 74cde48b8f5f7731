/*
 * Shows one text field as the item of a vertically scrolling container, inset by a margin on each
 * side, with an optional coloured quad behind it. The field is as wide as the window allows and
 * grows in height with its text, so a change of text or format ends in `validate()`.
 */
#include "platform/controls/ScrollText.h"

#include "platform/display/Quad.h"
#include "platform/text/TextField.h"

namespace brackmoor {
namespace {

constexpr double MARGIN = 10;

}  // namespace

ScrollText::ScrollText(double width, double height) : mField(make<TextField>(0, 0)), mBackground(make<Quad>(1, 1)) {
    mBackground->setVisible(false);
    // A child at the bottom and not an item, so the layout and the scrolling leave it alone.
    addChildAt(mBackground, 0);

    mField->setAutoSize(AutoSize::Vertical);
    mField->setHAlign(HAlign::Left);
    setTextFormat(Theme::current().scrollText);
    setLayout({.kind = ItemLayout::Kind::Vertical, .padding = {MARGIN, MARGIN, MARGIN, MARGIN}});
    setHorizontalScrollEnabled(false);
    addItem(mField);
    setSize(width, height);
}

const std::string& ScrollText::getText() const {
    return mField->getText();
}

void ScrollText::setText(const std::string& text) {
    mField->setMarkup(false);
    mField->setText(text);
    validate();
}

void ScrollText::setMarkupText(const std::string& markup) {
    mField->setMarkup(true);
    mField->setText(markup);
    validate();
}

void ScrollText::setTextFormat(const TextFormat& format) {
    format.applyTo(*mField);
    validate();
}

void ScrollText::setBackgroundColor(Rgb color) {
    mBackground->setColor(color);
    mBackground->setVisible(true);
}

void ScrollText::setWidth(double width) {
    ScrollContainer::setWidth(width);
    mBackground->setWidth(width);
    // A window 300 wide leaves 280 for the text.
    mField->setWidth(width - 2 * MARGIN);
}

void ScrollText::setHeight(double height) {
    ScrollContainer::setHeight(height);
    mBackground->setHeight(height);
}

}  // namespace brackmoor
