#pragma once

// What every web view of the web engine's module needs before it is made.
namespace WebEngineStart {

// Whether the web engine can start in this process; when it can, readies
// what it needs of Qt GUI. A page is not made when it cannot.
bool ready();

}  // namespace WebEngineStart
