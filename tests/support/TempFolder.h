#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A fresh folder for one test, removed with everything in it afterwards. Names are UTF-8.
class TTempFolder {
public:
    TTempFolder() { EXPECT_TRUE(FDir.isValid()); }

    // The folder with a trailing separator, as the executable's folder is given.
    std::string Folder() const { return FDir.path().toStdString() + "/"; }
    std::string PathOf(const std::string& name) const { return Folder() + name; }

    void Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream out(Native(name), std::ios::binary | std::ios::trunc);
        out << bytes;
        ASSERT_TRUE(out.good()) << name;
    }

    std::string Read(const std::string& name) const
    {
        std::ifstream in(Native(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    bool Exists(const std::string& name) const { return std::filesystem::exists(Native(name)); }

    // Everything in the folder, so tests can see that no temporary file was left over.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const QString& entry : QDir(FDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
            names.push_back(entry.toStdString());
        }
        return names;
    }

    std::filesystem::path Native(const std::string& name) const
    {
        const std::string full = PathOf(name);
        return std::filesystem::path(std::u8string(full.begin(), full.end()));
    }

private:
    QTemporaryDir FDir;
};
