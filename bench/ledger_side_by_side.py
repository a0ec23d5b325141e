#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Books for timing the totals of one unit side by side with `ledger balance` on the same journal.

Makes the demo corporation (`k9 batch demo`) in APPDIR, repeats its year of journal lines with new
voucher numbers until the journal holds LINES lines, writes them into the demo's data folder and
the same vouchers as a ledger(1) journal (one transaction per voucher, one posting per side),
then prints the two commands to time, e.g. with /usr/bin/time -v or hyperfine.

    bench/ledger_side_by_side.py build/k9 /tmp/books 100000
"""
import os
import sqlite3
import subprocess
import sys


def main():
    k9, appdir, lines = sys.argv[1], os.path.abspath(sys.argv[2]), int(sys.argv[3])
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    if not os.path.exists(os.path.join(appdir, "demo", "k9.db")):
        subprocess.run([k9, "--appdir", appdir, "batch", "demo"], check=True, env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    db = sqlite3.connect(os.path.join(appdir, "demo", "k9.db"))
    cols = [r[1] for r in db.execute("PRAGMA table_info(denpyou1)")]
    year = db.execute("SELECT * FROM denpyou1 ORDER BY SNo, Sub_No").fetchall()
    sno = cols.index("SNo")
    rows, copy = [], 0
    while len(rows) < lines:
        for r in year:
            if len(rows) >= lines and r[cols.index("Sub_No")] == 1:
                break
            r = list(r)
            r[sno] = r[sno] + copy * 10_000_000  # every copy its own voucher numbers
            rows.append(r)
        copy += 1
    db.execute("DELETE FROM denpyou1")
    db.executemany("INSERT INTO denpyou1 VALUES (%s)" % ",".join("?" * len(cols)), rows)
    db.commit()
    c = {n: i for i, n in enumerate(cols)}
    path = os.path.join(appdir, "journal.ledger")
    with open(path, "w") as out:
        last = None
        for r in rows:
            if r[c["SNo"]] != last:
                last = r[c["SNo"]]
                out.write("\n%s * %d\n" % (str(r[c["hizuke"]])[:10].replace("-", "/"), last))
            if r[c["Lcode"]] and r[c["Lkingaku"]]:
                out.write("    A:%s  %d JPY\n" % (r[c["Lcode"]].strip(), r[c["Lkingaku"]]))
            if r[c["Rcode"]] and r[c["Rkingaku"]]:
                out.write("    A:%s  %d JPY\n" % (r[c["Rcode"]].strip(), -r[c["Rkingaku"]]))
    start = db.execute("SELECT 会計期首 FROM Head").fetchone()[0][:10]
    end = "%d%s" % (int(start[:4]) + 1, "-03-31")
    print("%d lines" % len(rows))
    print("k9:     %s --appdir %s batch totals --data demo/ --unit 1 --from %s --to %s --out %s/out"
          % (k9, appdir, start, end, appdir))
    print("ledger: ledger -f %s balance" % path)


if __name__ == "__main__":
    main()
