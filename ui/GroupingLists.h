#pragma once

#include <QListWidget>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

namespace linderia {

// A file in one of the grouping lists. It keeps the file's full path and shows its name, with
// the folder in its tooltip. In the sorted source list it takes its alphabetical place by name
// (Spanish collation, case ignored first), then by folder.
class GroupingItem : public QListWidgetItem {
public:
    explicit GroupingItem(const QString& path);
    // The file's full path, as it was added.
    QString path() const;
    bool operator<(const QListWidgetItem& other) const override;
};

// Adds a file to a grouping list; a sorted list places it, an unsorted one appends it. A file
// already present is added again.
void addGroupingFile(QListWidget& list, const QString& path);

// The full paths of a grouping list, in list order.
QStringList groupingPaths(const QListWidget& list);

// Moves the selected files of `from` to `to` in two passes: first every selected file is added
// to `to` in the order of `from`, then the selected items leave `from`. Nothing selected,
// nothing changes.
void moveSelectedNames(QListWidget& from, QListWidget& to);

// Shows each item of both lists by its file name, or by its name and folder when the other
// items hold a file of the same name from another folder, so that two files never look alike.
void showGroupingNames(QListWidget& origen, QListWidget& destino);

// The file the grouping's save dialog proposes for the files `paths` (the destination list, in
// order): "<name>.gml" for the group name given at the prompt, otherwise "agrupacion.gml", in
// the folder of the first file. A name that is one of the files being grouped is never
// proposed: "agrupacion.gml", then "agrupacion-2.gml" and so on take its place. Empty when there
// is no file.
std::string groupingFileProposal(const std::vector<std::string>& paths,
                                 const std::optional<std::string>& groupName);

}  // namespace linderia
