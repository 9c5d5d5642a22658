#pragma once
// What every xcb caller of this layer needs: replies and events freed as xcb wants, atoms, and
// a round trip.
#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>

struct TXcbFree {
    void operator()(void* P) const { std::free(P); }
};

// A reply or event of xcb, freed with free().
template <class T>
using TXcbReply = std::unique_ptr<T, TXcbFree>;

// The atom of Name, created when the server does not know it yet; XCB_ATOM_NONE on failure.
xcb_atom_t InternAtom(xcb_connection_t* Connection, const char* Name);

// One round trip: the server has carried out every request sent before, and every event it
// sent before its reply has come.
void SyncWithServer(xcb_connection_t* Connection);
