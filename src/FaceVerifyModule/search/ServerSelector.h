// The face-server selector of the search tabs: "select" without data, then
// every stored server by name with its record as data, logged in or not.
#pragma once

class QComboBox;

class ServerSelector
{
public:
    static void fill(QComboBox *box);
    static void retranslate(QComboBox *box);
};
