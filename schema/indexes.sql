-- The indexes of a timetable. A timetable made from an older template gets
-- the ones it lacks when it is opened, so every statement is "if not exists".
create index if not exists pn_class_slot on pn (cn, an, bn);
create index if not exists pn_teacher_slot on pn (tn, an, bn);
create index if not exists pn_place_slot on pn (rm, an, bn);
create index if not exists pn_slot_ids on pn (ad, bd);
create index if not exists fn_class_subject on fn (cn, kn);
create index if not exists tn_name on tn (tn, id);
create index if not exists kn_name on kn (kn, id);
create index if not exists cn_name on cn (cn, id);
create index if not exists an_name on an (an, id);
create index if not exists bn_name on bn (bn, id);
create index if not exists rm_name on rm (rm);
create index if not exists dn_tn on dn (tn);
create index if not exists gkn_class_slot on gkn (cn, an, bn, kn);
create index if not exists tn1_teacher_slot on tn1 (tn, an, bn);
