#ifndef STOREINSTANCE_H
#define STOREINSTANCE_H

// The process-wide object of a store: made on first use, and opened again
// (with its tables made) whenever its connection is not open.
//
//   SqlXDatabase *SqlXDatabase::instance()
//   {
//       return StoreInstance::get(s_instance, [] { return new SqlXDatabase; });
//   }
class StoreInstance
{
public:
    template <class Store, class Make>
    static Store *get(Store *&slot, Make make)
    {
        if (!slot)
            slot = make();
        if (!slot->isOpen() && slot->open())
            slot->createTables();
        return slot;
    }
};

#endif
