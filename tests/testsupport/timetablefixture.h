#pragma once
#include "programfolder.h"
#include "scripteddialogs.h"

#include "common/sharedstate.h"
#include "platform/database.h"

#include <QFile>
#include <QStringList>

// A fresh program folder with one timetable, copied from the template and
// open in timetableDb.
class TimetableFixture : public ProgramFolderFixture {
public:
    TimetableFixture()
    {
        const QString path = file(QStringLiteral("测试课表.mdb"));
        QFile::copy(file(QStringLiteral("rq61839.mdb")), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        timetableDb.open(path);
    }

    // Runs a statement of fixed text with bound values.
    void exec(const QString& sql, const QVariantList& params = {}) { timetableDb.execute(sql, params); }

    // Each row of the query as its values joined by "|".
    static QStringList rows(const QString& sql, const QVariantList& params = {})
    {
        const QueryResult r = timetableDb.query(sql, params);
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < r.columnCount(); ++c)
                cells << r.text(i, c);
            out << cells.join(u'|');
        }
        return out;
    }
};
