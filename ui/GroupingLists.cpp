#include "ui/GroupingLists.h"

#include <QCollator>
#include <QLocale>

namespace linderia {

namespace {

const QCollator& spanishCollator()
{
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Spanish, QLocale::Spain));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

}  // namespace

GroupingItem::GroupingItem(const QString& name) : QListWidgetItem(name) {}

bool GroupingItem::operator<(const QListWidgetItem& other) const
{
    const int order = spanishCollator().compare(text(), other.text());
    if (order != 0)
        return order < 0;
    // Names that differ only in case still get a fixed order.
    return text() < other.text();
}

void addGroupingName(QListWidget& list, const QString& name)
{
    list.addItem(new GroupingItem(name));
}

void moveSelectedNames(QListWidget& from, QListWidget& to)
{
    for (int i = 0; i < from.count(); ++i) {
        if (from.item(i)->isSelected())
            addGroupingName(to, from.item(i)->text());
    }
    int i = 0;
    while (i < from.count()) {
        if (from.item(i)->isSelected())
            delete from.takeItem(i);
        else
            ++i;
    }
}

}  // namespace linderia
