-- System database: the timetable list, the timetable opened last, the login password.
create table kb (
    id integer not null default 0,
    kb text not null default '' collate nocase
);
create table nowtt (
    kb text not null default '' collate nocase,
    dbstr text not null default '' collate nocase
);
create table pw (
    pw text not null default ''
);
