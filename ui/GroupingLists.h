#pragma once

#include <QListWidget>
#include <QString>

namespace linderia {

// A file name in one of the grouping lists. In the sorted source list it takes its alphabetical
// place (Spanish collation, case ignored first), not the code-point order of plain items.
class GroupingItem : public QListWidgetItem {
public:
    explicit GroupingItem(const QString& name);
    bool operator<(const QListWidgetItem& other) const override;
};

// Adds a name to a grouping list; a sorted list places it, an unsorted one appends it. A name
// already present is added again.
void addGroupingName(QListWidget& list, const QString& name);

// Moves the selected names of `from` to `to` in two passes: first every selected name is added
// to `to` in the order of `from`, then the selected items leave `from`. Nothing selected,
// nothing changes.
void moveSelectedNames(QListWidget& from, QListWidget& to);

}  // namespace linderia
