#include "OrderedWork.h"

namespace lexmoor {

template bool RunInOrder(const OrderedWork& Work, int Workers);

}  // namespace lexmoor
