// The page's first script, in its head: it runs before the rest of the page has come.
import { keepBillSelected } from './bill.js';

keepBillSelected();
