// SPDX-License-Identifier: GPL-3.0-or-later
// The program folder's one-row record HeadM (the corporation name, the data path, the
// rights mode, the passwords, the backup choices), read and written only through this
// struct and its pair of functions, so every caller reads the same row and a missing row is
// made in one place. Columns this program does not use (施設名, PM1…PM3, …) are left as
// they are.
#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace k9 {

class Database;

struct ProgramHeader {
    QString corporationName;     // 法人名
    QString representative;      // 代表者
    QString postalCode;          // 郵便番号
    QString address;             // 住所
    QString phone;               // 電話
    QString dataPath;            // PathName1: the current fiscal year's data folder, as stored
    QString backupBase;          // PathName2: the backup base folder
    QString exchangeFolder;      // PathName3: the folder the unit data exchange used last
    int rightsMode = 0;          // PM8: 1 = units restricted by access code
    int backupMethod = 0;        // PM13
    int descriptionsPerUnit = 0; // PM15: 1 = standard descriptions kept per unit
    // The passwords: the salted hashes (empty when not set yet), and the numbers older
    // program folders kept instead (PM5 user, PM4 view-only; empty once hashed).
    QString userPasswordHash;     // UserPassHash
    QString viewOnlyPasswordHash; // ViewPassHash
    std::optional<long long> legacyUserPassword;
    std::optional<long long> legacyViewOnlyPassword;
};

// True when the program folder holds the record's table.
bool hasProgramHeader(Database& hm);

// Creates the table and a fresh record (the default passwords, no restriction, no data
// folder yet) when they are missing, in one transaction; an existing record is left alone.
void ensureProgramHeader(Database& hm);

// The record; the defaults above when the program folder is not open or has no record yet. The folders and
// the hashes come back with their blanks at either end removed, the names as stored.
ProgramHeader readProgramHeader(Database& hm);

// Stores every column of the record in one transaction, making the record when there is
// none. Callers change one field by reading the record, setting the field and writing it.
void writeProgramHeader(Database& hm, const ProgramHeader& header);

// Reads the record, lets `change` set fields and writes it back, all in one transaction that
// holds the write lock from the read on, so a second process cannot slip a change between.
void updateProgramHeader(Database& hm, const std::function<void(ProgramHeader&)>& change);

} // namespace k9
