/*
 * Keeps full file paths in the user data of list items while their visible text stays a short
 * name. Sorting, moving and listing work from the stored path, so the text can change freely.
 * Since a moved file becomes a new item with its bare name, showGroupingNames has to run after the
 * lists change to bring the folders back.
 */
#include "ui/GroupingLists.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <map>
#include <set>

namespace linderia {

namespace {

constexpr int kPathRole = Qt::UserRole;

const QCollator& spanishCollator()
{
    // Built once at first use and shared by later comparisons.
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Spanish, QLocale::Spain));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

QString nameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

QString folderOf(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}

// The same file whatever way its path was written.
QString samePath(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

}  // namespace

GroupingItem::GroupingItem(const QString& path) : QListWidgetItem(nameOf(path))
{
    setData(kPathRole, path);
    setToolTip(folderOf(path));
}

QString GroupingItem::path() const
{
    return data(kPathRole).toString();
}

bool GroupingItem::operator<(const QListWidgetItem& other) const
{
    const QString mine = path();
    const QString theirs = other.data(kPathRole).toString();
    // Names are compared first and folders only when the names are identical. "Casa.gml" and
    // "casa.gml" are equal to the collator, so the plain comparison decides and puts the capital
    // first. Two items with the same path compare false both ways, as a strict ordering requires.
    for (const auto& [a, b] :
         {std::pair{nameOf(mine), nameOf(theirs)}, std::pair{folderOf(mine), folderOf(theirs)}}) {
        const int order = spanishCollator().compare(a, b);
        if (order != 0)
            return order < 0;
        // Texts that differ only in case still get a fixed order.
        if (a != b)
            return a < b;
    }
    return false;
}

void addGroupingFile(QListWidget& list, const QString& path)
{
    list.addItem(new GroupingItem(path));
}

QStringList groupingPaths(const QListWidget& list)
{
    QStringList paths;
    for (int i = 0; i < list.count(); ++i)
        paths << list.item(i)->data(kPathRole).toString();
    return paths;
}

void moveSelectedNames(QListWidget& from, QListWidget& to)
{
    for (int i = 0; i < from.count(); ++i) {
        if (from.item(i)->isSelected())
            addGroupingFile(to, from.item(i)->data(kPathRole).toString());
    }
    // takeItem gives up ownership, hence the delete, and moves the following rows up by one. The
    // index therefore advances only past a row that stays: with rows 0 and 1 selected, both are
    // removed at index 0.
    int i = 0;
    while (i < from.count()) {
        if (from.item(i)->isSelected())
            delete from.takeItem(i);
        else
            ++i;
    }
}

void showGroupingNames(QListWidget& origen, QListWidget& destino)
{
    // A set counts a folder once, so a file listed twice keeps its bare name, while the same name
    // in two folders gives size 2 and shows both folders.
    std::map<QString, std::set<QString>> foldersByName;
    for (const QListWidget* list : {&origen, &destino}) {
        for (const QString& path : groupingPaths(*list))
            foldersByName[nameOf(path)].insert(folderOf(path));
    }
    for (QListWidget* list : {&origen, &destino}) {
        // The order of the sorted list does not depend on the text shown, so no item moves.
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem* item = list->item(i);
            const QString path = item->data(kPathRole).toString();
            const QString name = nameOf(path);
            const QString shown = foldersByName[name].size() > 1
                                      ? QStringLiteral("%1 (%2)").arg(name, folderOf(path))
                                      : name;
            if (item->text() != shown)
                item->setText(shown);
        }
    }
}

std::string groupingFileProposal(const std::vector<std::string>& paths,
                                 const std::optional<std::string>& groupName)
{
    if (paths.empty())
        return {};
    const QDir folder = QFileInfo(QString::fromStdString(paths.front())).absoluteDir();
    std::set<QString> grouped;
    for (const std::string& path : paths)
        grouped.insert(samePath(QString::fromStdString(path)));
    // A name is taken only if it is among the files being grouped; other files on disk are not
    // looked at.
    const auto free = [&](const QString& name) {
        return grouped.count(samePath(folder.filePath(name))) == 0;
    };
    if (groupName && !groupName->empty()) {
        const QString named = QString::fromStdString(*groupName) + QStringLiteral(".gml");
        if (free(named))
            return folder.filePath(named).toStdString();
    }
    QString name = QStringLiteral("agrupacion.gml");
    // With "agrupacion.gml" and "agrupacion-2.gml" both grouped, the loop stops at
    // "agrupacion-3.gml". It ends because the list is finite.
    for (int n = 2; !free(name); ++n)
        name = QStringLiteral("agrupacion-%1.gml").arg(n);
    return folder.filePath(name).toStdString();
}

}  // namespace linderia
