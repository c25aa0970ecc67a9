-- Empty timetable: every table a timetable holds, the day and period slots
-- and the four page-settings rows.

-- teachers
create table tn (
    id text not null default '' collate nocase,
    tn text not null default '' collate nocase,
    jn text not null default '' collate nocase,
    gn text not null default '' collate nocase
);
-- subjects
create table kn (
    id text not null default '' collate nocase,
    kn text not null default '' collate nocase,
    spare text not null default '' collate nocase
);
-- classes
create table cn (
    id text not null default '' collate nocase,
    cn text not null default '' collate nocase
);
-- grades
create table gn (
    id text not null default '' collate nocase,
    gn text not null default '' collate nocase
);
-- teaching-research groups
create table jn (
    id text not null default '' collate nocase,
    jn text not null default '' collate nocase
);
-- places and their class capacity
create table rm (
    id text not null default '' collate nocase,
    rm text not null default '' collate nocase,
    bs text not null default '' collate nocase
);
-- collective activities or personal reasons
create table jt (
    id text not null default '' collate nocase,
    jt text not null default '' collate nocase
);
-- day slots
create table an (
    id text not null default '' collate nocase,
    an text not null default '' collate nocase
);
-- period slots: nature, half day and its number
create table bn (
    id text not null default '' collate nocase,
    bn text not null default '' collate nocase,
    g text not null default '' collate nocase,
    ap text not null default '' collate nocase,
    n1 text not null default '' collate nocase
);
-- scratch list of names or week numbers
create table dn (
    tn text not null default '' collate nocase
);
-- teacher assignments
create table fn (
    cn text not null default '' collate nocase,
    kn text not null default '' collate nocase,
    tn text not null default '' collate nocase,
    id text not null default '' collate nocase,
    kd text not null default '' collate nocase,
    cd text not null default '' collate nocase,
    zk text not null default '' collate nocase
);
-- fixed lessons (id is the class id)
create table gkn (
    id text not null default '' collate nocase,
    cn text not null default '' collate nocase,
    an text not null default '' collate nocase,
    bn text not null default '' collate nocase,
    kn text not null default '' collate nocase,
    tn text not null default '' collate nocase
);
-- teachers' not-available periods
create table tn1 (
    id text not null default '' collate nocase,
    tn text not null default '' collate nocase,
    an text not null default '' collate nocase,
    bn text not null default '' collate nocase,
    jt text not null default '' collate nocase
);
-- placed lessons
create table pn (
    cn text not null default '' collate nocase,
    ad text not null default '' collate nocase,
    an text not null default '' collate nocase,
    bd text not null default '' collate nocase,
    bn text not null default '' collate nocase,
    kn text not null default '' collate nocase,
    tn text not null default '' collate nocase,
    id text not null default '' collate nocase,
    jd text not null default '' collate nocase,
    rm text not null default '' collate nocase,
    jm text not null default '' collate nocase,
    lk text not null default '' collate nocase,
    wkn text not null default '' collate nocase,
    wk text not null default '' collate nocase,
    rmn text not null default '' collate nocase,
    zk text not null default '' collate nocase
);
-- paste buffer, the columns of pn
create table cp (
    cn text not null default '' collate nocase,
    ad text not null default '' collate nocase,
    an text not null default '' collate nocase,
    bd text not null default '' collate nocase,
    bn text not null default '' collate nocase,
    kn text not null default '' collate nocase,
    tn text not null default '' collate nocase,
    id text not null default '' collate nocase,
    jd text not null default '' collate nocase,
    rm text not null default '' collate nocase,
    jm text not null default '' collate nocase,
    lk text not null default '' collate nocase,
    wkn text not null default '' collate nocase,
    wk text not null default '' collate nocase,
    rmn text not null default '' collate nocase,
    zk text not null default '' collate nocase
);
-- copy area: the source class row (b) and the copied slots (q)
create table area (
    bq text not null default '' collate nocase,
    anbn text not null default '' collate nocase
);
-- page settings, one row per page kind
create table pp (
    jb text not null default '' collate nocase,
    w real not null default 0,
    h real not null default 0,
    fang integer not null default 0,
    colname text not null default '' collate nocase,
    rowname text not null default '' collate nocase,
    bk text not null default '' collate nocase,
    t1name text not null default '' collate nocase,
    t3name text not null default '' collate nocase,
    t4name text not null default '' collate nocase,
    t1left real not null default 0,
    t1top real not null default 0,
    t2left real not null default 0,
    t2top real not null default 0,
    t3left real not null default 0,
    t3top real not null default 0,
    t4left real not null default 0,
    t4top real not null default 0,
    bleft real not null default 0,
    btop real not null default 0,
    t1font text not null default '' collate nocase,
    t1size real not null default 0,
    t1bold integer not null default 0,
    t2font text not null default '' collate nocase,
    t2size real not null default 0,
    t2bold integer not null default 0,
    t3font text not null default '' collate nocase,
    t3size real not null default 0,
    t3bold integer not null default 0,
    bfont1 text not null default '' collate nocase,
    bsize1 real not null default 0,
    bbold1 integer not null default 0,
    bfont2 text not null default '' collate nocase,
    bsize2 real not null default 0,
    bbold2 integer not null default 0,
    c1w real not null default 0,
    c2w real not null default 0,
    r1h real not null default 0,
    r2h real not null default 0,
    ww real not null default 0
);

insert into an (id, an) values
    ('001', '星期一'),
    ('002', '星期二'),
    ('003', '星期三'),
    ('004', '星期四'),
    ('005', '星期五'),
    ('006', ''),
    ('007', '');
insert into bn (id, bn, g, ap, n1) values
    ('001', '第一节', '否', '上午', '0'),
    ('002', '第二节', '否', '上午', '0'),
    ('003', '课间操', '是', '上午', '0'),
    ('004', '第三节', '否', '上午', '0'),
    ('005', '第四节', '否', '上午', '0'),
    ('006', '第五节', '否', '下午', '1'),
    ('007', '第六节', '否', '下午', '1'),
    ('008', '第七节', '否', '下午', '1'),
    ('009', '', '', '', ''),
    ('010', '', '', '', ''),
    ('011', '', '', '', ''),
    ('012', '', '', '', '');
insert into pp (jb, w, h, fang, colname, rowname, bk, t1name, t3name, t4name, t1left, t1top, t2left, t2top, t3left, t3top, t4left, t4top, bleft, btop, t1font, t1size, t1bold, t2font, t2size, t2bold, t3font, t3size, t3bold, bfont1, bsize1, bbold1, bfont2, bsize2, bbold2, c1w, c2w, r1h, r2h, ww) values
    ('b', 16839.9, 11907.0, 2, '''''', '''''', 'n', '栎澄中学课程表', '课程表', '', 5000, 500, 4000, 1300, 7000, 1300, 0, 0, 600, 2000, '宋体', 22, -1, '宋体', 16, -1, '宋体', 16, 0, '宋体', 12, -1, '宋体', 10.5, 0, 1200, 2400, 500, 900, 600),
    ('j', 16839.9, 11907.0, 2, '''''', '''''', 'n', '栎澄中学教师课程表', '老师', '', 5000, 500, 4000, 1300, 7000, 1300, 0, 0, 600, 2000, '宋体', 22, -1, '宋体', 16, -1, '宋体', 16, 0, '宋体', 12, -1, '宋体', 10.5, 0, 1200, 2400, 500, 900, 600),
    ('d', 16839.9, 11907.0, 2, '''''', '''''', 'n', '栎澄中学场地课程表', '场地', '', 5000, 500, 4000, 1300, 7000, 1300, 0, 0, 600, 2000, '宋体', 22, -1, '宋体', 16, -1, '宋体', 16, 0, '宋体', 12, -1, '宋体', 10.5, 0, 1200, 2400, 500, 900, 600),
    ('f', 16839.9, 11907.0, 2, '''''', '''''', 'n', '栎澄中学教师分工表', '', '', 5000, 500, 4000, 1300, 7000, 1300, 0, 0, 600, 2000, '宋体', 22, -1, '宋体', 16, -1, '宋体', 16, 0, '宋体', 12, -1, '宋体', 10.5, 0, 1200, 1100, 500, 400, 0);
