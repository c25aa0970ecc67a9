#pragma once
#include "platform/choice.h"
#include "scheduling/Form8.h"
#include "scheduling/Form15.h"
#include "timetablefixture.h"
#include "widgethelpers.h"

#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTreeWidget>

// The scheduling window at a size whose viewport is smaller than an A4 page.
inline Form8* showWorkbench()
{
    return showForm<Form8>(formNames::Form8, QSize(1000, 700));
}

// Clicks a tree node with the mouse, its root opened first.
inline void clickTreeNode(Form8* form, const QString& key)
{
    QTreeWidgetItem* item = form->node(key);
    QVERIFY2(item, qPrintable(key));
    clickTreeItem(form->TreeView1, item);
}

// The page setup as "页面设置" opens it.
inline Form15* openPageSetup(Form8* form)
{
    form->Command18->click();
    return forms().find<Form15>(formNames::Form15);
}

// One column of a page kind's pp row.
inline QString pageText(const QString& kind, const QString& column)
{
    return TimetableFixture::rows(QStringLiteral("select %1 from pp where jb = ?").arg(column), {kind}).value(0);
}
inline double pageValue(const QString& kind, const QString& column)
{
    return pageText(kind, column).toDouble();
}
// The whole table, for "nothing else changed".
inline QString allPageRows()
{
    return TimetableFixture::rows(QStringLiteral("select * from pp order by rowid")).join(u'\n');
}
