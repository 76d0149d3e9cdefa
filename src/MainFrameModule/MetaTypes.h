#ifndef METATYPES_H
#define METATYPES_H

// Registers the records that travel through queued connections and QVariant,
// each under its own name and its name with "&". Called once, by main, before
// any window exists.
void registerMetaTypes();

#endif
